// Standard output in the page: the raw writes and the guard under the
// shared policy of host/gathered_output.h. The page takes every byte at
// once and never goes away, and the run is one thread with no ending path
// of its own: nothing can come between the program's writes.
#include "host/gathered_output.h"
#include "host/wasm/page_calls.h"

OutputError platform_write_output(const std::uint8_t* bytes, std::size_t size) {
  page_write_output(bytes, static_cast<std::uint32_t>(size));
  return 0;
}

OutputError platform_write_error(const std::uint8_t* bytes, std::size_t size) {
  page_write_error(bytes, static_cast<std::uint32_t>(size));
  return 0;
}

bool platform_reader_gone(OutputError) { return false; }

std::size_t platform_error_text(OutputError, char*, std::size_t) { return 0; }

// The page's terminal translates no line end.
const char platform_line_end[] = "\r\n";

bool take_gathered() { return true; }
void release_gathered() {}
void begin_hand_over() {}
void end_hand_over() {}
bool take_gathered_at_end() { return true; }
