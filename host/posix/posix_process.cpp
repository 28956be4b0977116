// The process on POSIX: its standard handles and signal dispositions, the
// break key and the end.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>

#include "host/posix/posix_host.h"

namespace {

// The flag the break key sets; null while the break key is not watched.
volatile std::sig_atomic_t* break_flag = nullptr;
bool break_handler_installed = false;
struct sigaction previous_break_handler;

// Only sets the flag; the console acts on it at its next hand-over.
void on_break(int) {
  if (break_flag != nullptr) *break_flag = 1;
}

// Whether the process was started without the handle: one look at all
// three at once (poll marks a handle that is not open), or one look each
// where that look fails.
void find_missing_handles(bool (&missing)[3]) {
  pollfd handles[3] = {
      {posix_standard_input, 0, 0}, {posix_standard_output, 0, 0}, {posix_standard_error, 0, 0}};
  const bool looked = ::poll(handles, 3, 0) >= 0;
  for (int fd = 0; fd < 3; ++fd) {
    missing[fd] = looked ? (handles[fd].revents & POLLNVAL) != 0 : fcntl(fd, F_GETFD) == -1;
  }
}

// A standard handle that the process was started without is taken by the
// null device, so that no file the program opens can land on it: the
// screen's bytes and the report must never reach the input or result file.
void reserve_standard_handles() {
  bool missing[3];
  find_missing_handles(missing);
  for (int fd = posix_standard_input; fd <= posix_standard_error; ++fd) {
    if (!missing[fd]) continue;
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
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  sigaction(SIGXFSZ, &ignore, nullptr);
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
  hand_over_at_end();
  _exit(status);
}
