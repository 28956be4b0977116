// Standard output on POSIX: the port of the gathered output
// (host/gathered_output.h).
//
// The ending path is a termination handler, which may interrupt the
// program's thread anywhere: it leaves the gathered bytes alone while that
// thread is writing them, and otherwise hands over as many as the count
// says are stored. Everything it reaches is async-signal-safe. The
// program's thread never has to wait: the handler looks only at what is
// stored and counted.
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "host/posix/posix_host.h"

namespace {

bool termination_watched = false;

}  // namespace

constinit PosixOutputPort posix_output_port;

// ---- The port ----------------------------------------------------------------

OutputError PosixOutputPort::write_raw(OutputStream stream, const std::uint8_t* bytes,
                                       std::size_t size) {
  const int fd =
      stream == OutputStream::standard_output ? posix_standard_output : posix_standard_error;
  return static_cast<OutputError>(posix_write_all_error(fd, bytes, size));
}

bool PosixOutputPort::reader_gone(OutputError error) { return error == EPIPE; }

std::uint16_t PosixOutputPort::run_code(OutputError error) {
  return posix_error_code(static_cast<int>(error));
}

std::size_t PosixOutputPort::error_text(OutputError error, char* text, std::size_t room) {
  const char* message = std::strerror(static_cast<int>(error));
  const std::size_t length = std::strlen(message);
  const std::size_t size = length < room ? length : room;
  std::memcpy(text, message, size);
  return size;
}

std::string_view PosixOutputPort::line_end() { return "\n"; }

void PosixOutputPort::begin_hand_over() {
  handing_over_ = 1;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

void PosixOutputPort::end_hand_over() {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  handing_over_ = 0;
}

bool PosixOutputPort::take_gathered_at_end() { return handing_over_ == 0; }

// ---- The host's calls --------------------------------------------------------

// The termination handlers go in with the first bytes: only from then on
// is there anything for them to hand over.
void PosixHost::copy_to_standard_output(const std::uint8_t* bytes, std::size_t size) {
  if (!termination_watched) {
    watch_termination_signals();
    termination_watched = true;
  }
  GatheringHost::copy_to_standard_output(bytes, size);
}
