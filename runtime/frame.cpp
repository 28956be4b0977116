// Start-up, the statement check, and the end sequence shared by the normal
// end, a run-time error and a break.
#include "runtime/frame.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include "runtime/console.h"
#include "runtime/host_files.h"
#include "textio/text_stream.h"

std::uint16_t exit_code;
ErrorAddress error_address;

namespace {

[[noreturn]] void exit_process(int status) { _exit(status); }

ProcessEnd process_end = exit_process;

// ---- The run-time error report ----------------------------------------
//
// "Runtime error NNN at SSSS:OOOO." CR LF: 33 bytes.

constexpr std::size_t report_size = 33;

void put_decimal3(char* at, unsigned value) {
  at[0] = static_cast<char>('0' + value / 100);
  at[1] = static_cast<char>('0' + value / 10 % 10);
  at[2] = static_cast<char>('0' + value % 10);
}

void put_hex4(char* at, std::uint16_t value) {
  constexpr char hex_digits[] = "0123456789ABCDEF";
  for (int i = 3; i >= 0; --i) {
    at[i] = hex_digits[value & 0xF];
    value = static_cast<std::uint16_t>(value >> 4);
  }
}

void write_report() {
  char report[report_size + 1] = "Runtime error NNN at SSSS:OOOO.\r\n";
  put_decimal3(report + 14, exit_code % 256);
  put_hex4(report + 21, error_address.segment);
  put_hex4(report + 26, error_address.offset);
  // A closed or broken standard output loses the report but changes
  // nothing else about the run's end.
  std::size_t done = 0;
  while (done < report_size) {
    std::size_t put = 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(report + done);
    if (host_write(host_standard_output, bytes, report_size - done, put) != 0 || put == 0) break;
    done += put;
  }
}

bool is_open(const TextStream& s) {
  return s.mode == StreamMode::reading || s.mode == StreamMode::writing;
}

// The end sequence. Closing `screen` shows its waiting bytes and makes the
// break check once more, which may start a nested end with status 255.
[[noreturn]] void end_run() {
  if (is_open(keyboard)) close_stream(keyboard);
  if (is_open(screen)) close_stream(screen);
  stop_screen();
  if (error_address.segment != 0 || error_address.offset != 0) write_report();
  process_end(exit_code % 256);
  _exit(exit_code % 256);
}

// A standard handle that the process was started without is taken by the
// null device, so that no file the program opens can land on it: the
// screen's bytes and the report must never reach the input or result file.
void reserve_standard_handles() {
  for (int fd = host_standard_input; fd <= host_standard_error; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    const int null_fd = open("/dev/null", fd == host_standard_input ? O_RDONLY : O_WRONLY);
    if (null_fd >= 0 && null_fd != fd) {
      dup2(null_fd, fd);
      close(null_fd);
    }
  }
}

}  // namespace

void start_runtime() {
  io_status = 0;
  exit_code = 0;
  error_address = {0, 0};
  reserve_standard_handles();
  // A reader of standard output that has gone must not end the run, and a
  // file-size limit is a write failure (code 101), not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

void check_io(ErrorAddress address) {
  if (io_status != 0) run_error(io_status, address);
}

void run_error(std::uint16_t code, ErrorAddress address) {
  exit_code = code;
  error_address = address;
  end_run();
}

void halt_program(std::uint16_t code) {
  exit_code = code;
  error_address = {0, 0};
  end_run();
}

void set_process_end(ProcessEnd end) { process_end = end != nullptr ? end : exit_process; }
