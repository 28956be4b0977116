// Standard output on POSIX.
//
// With no terminal the screen's bytes are gathered in one fixed buffer and
// handed to standard output in large writes: a statement's bytes are a few
// dozen, and one write each would be most of the run's system calls. They
// go out when the buffer is full, before any other bytes for standard
// output, at the end of the run, and from the termination handlers when a
// signal ends the process, always in the order they came.
//
// A write refused for any reason but a reader that has gone is kept, with
// its error number, so that the end of the run can name it.
//
// Standard output that is the result file itself (the same file under any
// name, opened for appending or not) would write the screen's copy and the
// report over the report: the copy is left out, said once on standard
// error, and the report goes to standard error.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "host/posix/posix_host.h"
#include "host/posix/posix_output.h"

namespace {

// Holds the whole screen of any report of this program.
constexpr std::size_t gather_size = 4096;

// The buffer and its count are shared with the termination handlers: the
// bytes are stored before the count says they are there.
std::uint8_t gathered[gather_size];
volatile std::sig_atomic_t gathered_count = 0;
// Set while the program's thread writes the gathered bytes.
volatile std::sig_atomic_t handing_over = 0;
// Set once standard output has failed: the copy stops there.
volatile std::sig_atomic_t copy_stopped = 0;

bool termination_watched = false;

// The first refusal (an error number), 0 when none; named once.
int refusal = 0;
bool refusal_named = false;

constexpr char program_name[] = "matrix_report";

bool output_is_result = false;
bool left_out_named = false;

void note_failure(int err) {
  copy_stopped = 1;
  if (err != EPIPE && refusal == 0) refusal = err;
}

void hand_over() {
  const auto count = static_cast<std::size_t>(gathered_count);
  if (count == 0) return;
  handing_over = 1;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  const int err = posix_write_all_error(posix_standard_output, gathered, count);
  gathered_count = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  handing_over = 0;
  if (err != 0) note_failure(err);
}

// "matrix_report: standard output: <the host's text>" and a line end, in
// one write; standard error that refuses it changes nothing.
void name_refusal(int err) {
  char line[160];
  std::size_t size = 0;
  const auto put = [&](const char* text) {
    const std::size_t n = std::min(std::strlen(text), sizeof line - 1 - size);
    // The line is counted bytes, never read as a zero-ended string.
    std::memcpy(line + size, text, n);  // NOLINT(bugprone-not-null-terminated-result)
    size += n;
  };
  put(program_name);
  put(": standard output: ");
  put(std::strerror(err));
  line[size++] = '\n';
  posix_write_all_error(posix_standard_error, reinterpret_cast<const std::uint8_t*>(line), size);
}

}  // namespace

void note_result_file(const struct stat& result) {
  struct stat out;
  output_is_result = S_ISREG(result.st_mode) && fstat(posix_standard_output, &out) == 0 &&
                     out.st_dev == result.st_dev && out.st_ino == result.st_ino;
  if (!output_is_result) return;
  copy_stopped = 1;
  gathered_count = 0;
}

void flush_gathered_output() {
  if (handing_over || copy_stopped) return;
  const auto count = static_cast<std::size_t>(gathered_count);
  if (count == 0) return;
  posix_write_all_error(posix_standard_output, gathered, count);
  gathered_count = 0;
}

// The termination handlers go in with the first bytes: only from then on
// is there anything for them to hand over.
void PosixHost::copy_to_standard_output(const std::uint8_t* bytes, std::size_t size) {
  if (output_is_result && size > 0 && !left_out_named) {
    left_out_named = true;
    constexpr char line[] =
        "matrix_report: standard output is the result file: the screen's copy is left out\n";
    posix_write_all_error(posix_standard_error, reinterpret_cast<const std::uint8_t*>(line),
                          sizeof line - 1);
  }
  if (!termination_watched) {
    watch_termination_signals();
    termination_watched = true;
  }
  while (size > 0 && !copy_stopped) {
    const auto count = static_cast<std::size_t>(gathered_count);
    if (count == gather_size) {
      hand_over();
      continue;
    }
    const std::size_t taken = std::min(size, gather_size - count);
    std::memcpy(gathered + count, bytes, taken);
    std::atomic_signal_fence(std::memory_order_release);
    gathered_count = static_cast<std::sig_atomic_t>(count + taken);
    bytes += taken;
    size -= taken;
  }
}

void PosixHost::flush_standard_output() { hand_over(); }

std::uint16_t PosixHost::write_standard_output(const std::uint8_t* bytes, std::size_t size) {
  hand_over();
  if (output_is_result) {
    posix_write_all_error(posix_standard_error, bytes, size);
    return 0;
  }
  const int err = posix_write_all_error(posix_standard_output, bytes, size);
  if (err == 0) return 0;
  note_failure(err);
  return posix_error_code(err);
}

std::uint16_t PosixHost::report_standard_output_refusal() {
  if (refusal == 0) return 0;
  if (!refusal_named) {
    refusal_named = true;
    name_refusal(refusal);
  }
  return posix_error_code(refusal);
}
