#include "textio/token_read.h"

#include <cstring>

#include "real6/input_syntax.h"
#include "textio/integer_text.h"

namespace {

// The buffer's bytes not yet handed out; refills an exhausted buffer. False
// at the end of the file or after a refused read.
bool bytes_ahead(TextStream& s) {
  if (s.buffer_pos == s.buffer_end) {
    refill_buffer(s);
    if (s.buffer_end == 0) return false;
  }
  return true;
}

// The first byte from p on that ends a token, or stop.
const std::uint8_t* token_end(const std::uint8_t* p, const std::uint8_t* stop) {
  while (p != stop && !ends_token(*p)) ++p;
  return p;
}

// Each step scans the buffer's bytes in one run and takes them in one go,
// refilling only when the run reaches the buffer's end.
std::size_t gather_token(TextStream& s, char* token, std::size_t limit) {
  if (io_status != 0) return 0;
  if (s.mode != StreamMode::reading) {
    io_status = code_not_open_for_reading;
    return 0;
  }
  // 1. Skip blanks. 2. The byte that ends the data stays where it is.
  for (;;) {
    if (!bytes_ahead(s)) return 0;
    const std::uint8_t* p = s.buffer + s.buffer_pos;
    const std::uint8_t* const end = s.buffer + s.buffer_end;
    while (p != end && is_blank(*p)) ++p;
    s.buffer_pos = static_cast<std::uint16_t>(p - s.buffer);
    if (p == end) continue;
    if (*p == end_of_data_byte) return 0;
    break;
  }
  // 3. Collect token bytes up to the limit; the byte that ends the token
  // stays in the stream.
  std::size_t size = 0;
  while (size < limit && bytes_ahead(s)) {
    const std::uint8_t* const from = s.buffer + s.buffer_pos;
    const std::size_t ahead = s.buffer_end - s.buffer_pos;
    const std::size_t room = limit - size;
    const std::uint8_t* const stop = from + (ahead < room ? ahead : room);
    const std::uint8_t* const p = token_end(from, stop);
    const auto run = static_cast<std::size_t>(p - from);
    std::memcpy(token + size, from, run);
    size += run;
    s.buffer_pos = static_cast<std::uint16_t>(s.buffer_pos + run);
    if (p != stop) break;
  }
  return size;
}

}  // namespace

TokenWatch token_watch;

std::size_t read_token(TextStream& s, char* token, std::size_t limit) {
  const std::size_t size = gather_token(s, token, limit);
  if (token_watch != nullptr) token_watch(s, token, size);
  return size;
}

std::int32_t read_integer(TextStream& s) {
  char token[integer_token_limit];
  const std::size_t size = read_token(s, token, integer_token_limit);
  if (size == 0) return 0;
  const IntegerToken read = integer_token(std::string_view(token, size));
  if (read.refusal.rule != SyntaxRule::none) {
    io_status = code_invalid_number;
    return 0;
  }
  return read.value;
}
