// Standard output on POSIX: the raw writes and the guard under the shared
// policy of host/gathered_output.h.
//
// The ending path is a termination handler, which may interrupt the
// program's thread anywhere: it leaves the gathered bytes alone while that
// thread is writing them, and otherwise hands over as many as the count
// says are stored. Everything it reaches is async-signal-safe.
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "host/gathered_output.h"
#include "host/posix/posix_host.h"

namespace {

// Set while the program's thread writes the gathered bytes.
volatile std::sig_atomic_t handing_over = 0;

bool termination_watched = false;

}  // namespace

// ---- The platform's part of the policy -------------------------------------

OutputError platform_write_output(const std::uint8_t* bytes, std::size_t size) {
  return static_cast<OutputError>(posix_write_all_error(posix_standard_output, bytes, size));
}

OutputError platform_write_error(const std::uint8_t* bytes, std::size_t size) {
  return static_cast<OutputError>(posix_write_all_error(posix_standard_error, bytes, size));
}

bool platform_reader_gone(OutputError error) { return error == EPIPE; }

std::size_t platform_error_text(OutputError error, char* text, std::size_t room) {
  const char* message = std::strerror(static_cast<int>(error));
  const std::size_t length = std::strlen(message);
  const std::size_t size = length < room ? length : room;
  std::memcpy(text, message, size);
  return size;
}

const char platform_line_end[] = "\n";

// The program's thread never has to wait: the handler looks only at what is
// stored and counted.
bool take_gathered() { return true; }
void release_gathered() {}

void begin_hand_over() {
  handing_over = 1;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

void end_hand_over() {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  handing_over = 0;
}

bool take_gathered_at_end() { return handing_over == 0; }

// ---- The host's calls --------------------------------------------------------

// The termination handlers go in with the first bytes: only from then on
// is there anything for them to hand over.
void PosixHost::copy_to_standard_output(const std::uint8_t* bytes, std::size_t size) {
  if (!termination_watched) {
    watch_termination_signals();
    termination_watched = true;
  }
  gather_output(bytes, size);
}

void PosixHost::flush_standard_output() { hand_over_gathered(); }

std::uint16_t PosixHost::write_standard_output(const std::uint8_t* bytes, std::size_t size) {
  const OutputError error = write_after_gathered(bytes, size);
  return error == 0 ? 0 : posix_error_code(static_cast<int>(error));
}

std::uint16_t PosixHost::report_standard_output_refusal() {
  const OutputError refusal = standard_output_refusal();
  return refusal == 0 ? 0 : posix_error_code(static_cast<int>(refusal));
}

void PosixHost::write_error_line(std::string_view line) { write_standard_error_line(line); }
