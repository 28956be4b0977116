// The gathered screen bytes and the refusals of standard output.
#include "host/gathered_output.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <string_view>

#include "base/decimal_text.h"

namespace {

// Holds the whole screen of any report of this program.
constexpr std::size_t gather_size = 4096;

// The buffer and its count are shared with the ending path: the bytes are
// stored before the count says they are there.
std::uint8_t gathered[gather_size];
volatile std::sig_atomic_t gathered_count = 0;
// Set once standard output has failed: the copy stops there.
volatile std::sig_atomic_t copy_stopped = 0;

// The first refusal, 0 when none; named once.
OutputError refusal = 0;
bool refusal_named = false;

constexpr char program_name[] = "matrix_report";

// Whether standard output is the result file, and whether that was said.
bool output_is_result = false;
bool left_out_named = false;

void note_failure(OutputError error) {
  copy_stopped = 1;
  if (!platform_reader_gone(error) && refusal == 0) refusal = error;
}

// With the gathered bytes taken.
void hand_over() {
  const auto count = static_cast<std::size_t>(gathered_count);
  if (count == 0) return;
  begin_hand_over();
  const OutputError error = platform_write_output(gathered, count);
  gathered_count = 0;
  end_hand_over();
  if (error != 0) note_failure(error);
}

// A line for standard error, put together from pieces and written in one
// call with the platform's line end; a piece past the line's room is cut
// short. Standard error that refuses it changes nothing.
struct ErrorLine {
  char bytes[320];
  std::size_t size = 0;
};

constexpr std::size_t line_end_room = 2;

void put(ErrorLine& line, std::string_view piece) {
  std::size_t n = piece.size();
  if (n > sizeof line.bytes - line_end_room - line.size) {
    n = sizeof line.bytes - line_end_room - line.size;
  }
  std::memcpy(line.bytes + line.size, piece.data(), n);
  line.size += n;
}

void write_line(ErrorLine& line) {
  const std::size_t n = std::strlen(platform_line_end);
  std::memcpy(line.bytes + line.size, platform_line_end, n);
  line.size += n;
  platform_write_error(reinterpret_cast<const std::uint8_t*>(line.bytes), line.size);
}

// "matrix_report: standard output: <the system's text>". A number the
// system has no text for is given as "error <number>".
void name_refusal(OutputError error) {
  ErrorLine line;
  put(line, program_name);
  put(line, ": standard output: ");
  char text[256];
  const std::size_t length = platform_error_text(error, text, sizeof text);
  if (length > 0) {
    put(line, {text, length});
  } else {
    put(line, "error ");
    put(line, decimal_text(static_cast<std::int64_t>(error)).view());
  }
  write_line(line);
}

// "matrix_report: standard output is the result file: the screen's copy is
// left out".
void name_left_out_copy() {
  ErrorLine line;
  put(line, program_name);
  put(line, ": standard output is the result file: the screen's copy is left out");
  write_line(line);
}

}  // namespace

void note_result_file(bool is_standard_output) {
  output_is_result = is_standard_output;
  if (!output_is_result) return;
  copy_stopped = 1;
  gathered_count = 0;
}

void gather_output(const std::uint8_t* bytes, std::size_t size) {
  if (!take_gathered()) return;
  if (output_is_result && size > 0 && !left_out_named) {
    left_out_named = true;
    name_left_out_copy();
  }
  while (size > 0 && !copy_stopped) {
    const auto count = static_cast<std::size_t>(gathered_count);
    if (count == gather_size) {
      hand_over();
      continue;
    }
    const std::size_t room = gather_size - count;
    const std::size_t taken = size < room ? size : room;
    std::memcpy(gathered + count, bytes, taken);
    std::atomic_signal_fence(std::memory_order_release);
    gathered_count = static_cast<std::sig_atomic_t>(count + taken);
    bytes += taken;
    size -= taken;
  }
  release_gathered();
}

void hand_over_gathered() {
  if (!take_gathered()) return;
  hand_over();
  release_gathered();
}

OutputError write_after_gathered(const std::uint8_t* bytes, std::size_t size) {
  if (!take_gathered()) return 0;  // the process is ending
  hand_over();
  if (output_is_result) {
    platform_write_error(bytes, size);
    release_gathered();
    return 0;
  }
  const OutputError error = platform_write_output(bytes, size);
  release_gathered();
  if (error != 0) note_failure(error);
  return error;
}

void write_standard_error_line(std::string_view text) {
  ErrorLine line;
  if (text.size() <= sizeof line.bytes - line_end_room) {
    put(line, text);
    write_line(line);
    return;
  }
  platform_write_error(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  platform_write_error(reinterpret_cast<const std::uint8_t*>(platform_line_end),
                       std::strlen(platform_line_end));
}

OutputError standard_output_refusal() {
  if (refusal != 0 && !refusal_named) {
    refusal_named = true;
    name_refusal(refusal);
  }
  return refusal;
}

void hand_over_gathered_at_end() {
  if (!take_gathered_at_end()) return;
  const auto count = static_cast<std::size_t>(gathered_count);
  if (copy_stopped || count == 0) return;
  platform_write_output(gathered, count);
  gathered_count = 0;
}
