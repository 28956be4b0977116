// The process on POSIX: its standard handles and signal dispositions, the
// break key and the end.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include "host/posix_host.h"
#include "host/posix_output.h"

namespace {

// The flag the break key sets; null while the break key is not watched.
volatile std::sig_atomic_t* break_flag = nullptr;
bool break_handler_installed = false;
struct sigaction previous_break_handler;

// Only sets the flag; the console acts on it at its next hand-over.
void on_break(int) {
  if (break_flag != nullptr) *break_flag = 1;
}

// A standard handle that the process was started without is taken by the
// null device, so that no file the program opens can land on it: the
// screen's bytes and the report must never reach the input or result file.
void reserve_standard_handles() {
  for (int fd = posix_standard_input; fd <= posix_standard_error; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    const int null_fd = ::open("/dev/null", fd == posix_standard_input ? O_RDONLY : O_WRONLY);
    if (null_fd >= 0 && null_fd != fd) {
      dup2(null_fd, fd);
      ::close(null_fd);
    }
  }
}

}  // namespace

// A reader of standard output that has gone must not end the run, and a
// file-size limit is a write failure (code 101), not a signal.
void PosixHost::start_process() {
  reserve_standard_handles();
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

// SA_RESTART: a hand-over blocked in its write goes on after the key, so
// the statement being shown is shown whole.
void PosixHost::start_break_watch(volatile std::sig_atomic_t& flag) {
  stop_break_watch();
  break_flag = &flag;
  struct sigaction action {};
  action.sa_handler = on_break;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  break_handler_installed = sigaction(SIGINT, &action, &previous_break_handler) == 0;
}

void PosixHost::stop_break_watch() {
  if (break_handler_installed) sigaction(SIGINT, &previous_break_handler, nullptr);
  break_handler_installed = false;
  break_flag = nullptr;
}

// Whatever path led here, no gathered screen byte is left behind.
void PosixHost::end_process(int status) {
  flush_gathered_output();
  _exit(status);
}
