// The gathered screen bytes and the refusals of standard output.
#include "host/gathered_output.h"

#include <atomic>
#include <cstring>

#include "base/decimal_text.h"

namespace {

// Gathers screen bytes in a fixed buffer and passes them to standard output through the port, and
// writes messages to standard error. Code that touches the buffer first takes it from the port;
// when that is refused, it returns without writing. The buffer empties through one routine on the
// program's thread and another on the ending path. A failed write sets a stop flag that turns
// later gathering into a no-op, and an error other than a lost reader is kept until the run asks
// for it.
constexpr char program_name[] = "matrix_report";

// A line for standard error, put together from pieces and written in one
// call with the port's line end; a piece past the line's room is cut
// short. Standard error that refuses it changes nothing.
struct ErrorLine {
  char bytes[320];
  std::size_t size = 0;
};

constexpr std::size_t line_end_room = 2;

// Keeps size at 318 or less (320 minus the line end's 2), so the subtraction cannot wrap and
// write_line has room left. With 300 bytes held, a 30-byte piece is cut to 18.
void put(ErrorLine& line, std::string_view piece) {
  std::size_t n = piece.size();
  if (n > sizeof line.bytes - line_end_room - line.size) {
    n = sizeof line.bytes - line_end_room - line.size;
  }
  std::memcpy(line.bytes + line.size, piece.data(), n);
  line.size += n;
}

void write_line(OutputPort& port, ErrorLine& line) {
  const std::string_view end = port.line_end();
  const std::size_t n = end.size() < line_end_room ? end.size() : line_end_room;
  std::memcpy(line.bytes + line.size, end.data(), n);
  line.size += n;
  port.write_raw(OutputStream::standard_error, reinterpret_cast<const std::uint8_t*>(line.bytes),
                 line.size);
}

}  // namespace

// A lost reader stops the copy but leaves refusal_ at 0, so refusal() reports success for it.
void GatheredOutput::note_failure(OutputError error) {
  copy_stopped_ = 1;
  if (!port_.reader_gone(error) && refusal_ == 0) refusal_ = error;
}

// With the gathered bytes taken.
void GatheredOutput::hand_over_taken() {
  const auto count = static_cast<std::size_t>(gathered_count_);
  if (count == 0) return;
  port_.begin_hand_over();
  const OutputError error = port_.write_raw(OutputStream::standard_output, gathered_, count);
  // Zeroed even when the write failed: those bytes are dropped, not tried again.
  gathered_count_ = 0;
  port_.end_hand_over();
  if (error != 0) note_failure(error);
}

// "matrix_report: standard output: <the system's text>". A number the
// system has no text for is given as "error <number>".
void GatheredOutput::name_refusal(OutputError error) {
  ErrorLine line;
  put(line, program_name);
  put(line, ": standard output: ");
  char text[256];
  const std::size_t length = port_.error_text(error, text, sizeof text);
  if (length > 0) {
    put(line, {text, length});
  } else {
    put(line, "error ");
    put(line, decimal_text(static_cast<std::int64_t>(error)).view());
  }
  write_line(port_, line);
}

// "matrix_report: standard output is the result file: the screen's copy is
// left out".
void GatheredOutput::name_left_out_copy() {
  ErrorLine line;
  put(line, program_name);
  put(line, ": standard output is the result file: the screen's copy is left out");
  write_line(port_, line);
}

void GatheredOutput::note_result_file(bool is_standard_output) {
  output_is_result_ = is_standard_output;
  if (!output_is_result_) return;
  copy_stopped_ = 1;
  // Bytes gathered before the file was opened are discarded too, or a later hand-over would write
  // them into the result.
  gathered_count_ = 0;
}

void GatheredOutput::gather(const std::uint8_t* bytes, std::size_t size) {
  if (!port_.take_gathered()) return;
  // Waits for the first real screen bytes, so a run that copies none prints no notice.
  if (output_is_result_ && size > 0 && !left_out_named_) {
    left_out_named_ = true;
    name_left_out_copy();
  }
  // With 4000 bytes held and 200 arriving, 96 fill the buffer, the next pass hands over 4096, and
  // the last 104 start it afresh. A buffer filled exactly waits for more bytes or a flush.
  while (size > 0 && !copy_stopped_) {
    const auto count = static_cast<std::size_t>(gathered_count_);
    if (count == gather_size) {
      hand_over_taken();
      continue;
    }
    const std::size_t room = gather_size - count;
    const std::size_t taken = size < room ? size : room;
    std::memcpy(gathered_ + count, bytes, taken);
    // Keeps the compiler from moving the copy below the count's store; a signal handler could
    // otherwise write bytes not yet copied.
    std::atomic_signal_fence(std::memory_order_release);
    gathered_count_ = static_cast<std::sig_atomic_t>(count + taken);
    bytes += taken;
    size -= taken;
  }
  port_.release_gathered();
}

void GatheredOutput::hand_over() {
  if (!port_.take_gathered()) return;
  hand_over_taken();
  port_.release_gathered();
}

std::uint16_t GatheredOutput::write_after_gathered(const std::uint8_t* bytes, std::size_t size) {
  if (!port_.take_gathered()) return 0;  // the process is ending
  // Goes first so that the output keeps its order.
  hand_over_taken();
  if (output_is_result_) {
    port_.write_raw(OutputStream::standard_error, bytes, size);
    port_.release_gathered();
    return 0;
  }
  const OutputError error = port_.write_raw(OutputStream::standard_output, bytes, size);
  port_.release_gathered();
  if (error == 0) return 0;
  note_failure(error);
  return port_.run_code(error);
}

void GatheredOutput::write_error_line(std::string_view text) {
  ErrorLine line;
  // Up to 318 bytes fit; longer text is written directly, since put would cut it.
  if (text.size() <= sizeof line.bytes - line_end_room) {
    put(line, text);
    write_line(port_, line);
    return;
  }
  const std::string_view end = port_.line_end();
  port_.write_raw(OutputStream::standard_error, reinterpret_cast<const std::uint8_t*>(text.data()),
                  text.size());
  port_.write_raw(OutputStream::standard_error, reinterpret_cast<const std::uint8_t*>(end.data()),
                  end.size());
}

std::uint16_t GatheredOutput::refusal() {
  if (refusal_ == 0) return 0;
  if (!refusal_named_) {
    refusal_named_ = true;
    name_refusal(refusal_);
  }
  return port_.run_code(refusal_);
}

void GatheredOutput::hand_over_at_end() {
  if (!port_.take_gathered_at_end()) return;
  const auto count = static_cast<std::size_t>(gathered_count_);
  // After a failure or for a result file, nothing more may reach standard output.
  if (copy_stopped_ || count == 0) return;
  port_.write_raw(OutputStream::standard_output, gathered_, count);
  gathered_count_ = 0;
}

void GatheredOutput::clear() {
  gathered_count_ = 0;
  copy_stopped_ = 0;
  refusal_ = 0;
  refusal_named_ = false;
  output_is_result_ = false;
  left_out_named_ = false;
}
