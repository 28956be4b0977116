#include "tests/support/steering.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <thread>

bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// /proc/<pid>/syscall starts with the number of the call the process is
// blocked in ("running" when it is in none).
long sleeping_call(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  long call = -1;
  if (!(in >> call)) return -1;
  return call;
}

bool wait_until_reading(pid_t pid, std::chrono::milliseconds limit) {
  return wait_until([&] { return sleeping_call(pid) == SYS_read; }, limit);
}

InputPipe::InputPipe(const std::string& path) : path_(path) {
  if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
}

InputPipe::~InputPipe() { close(); }

// A non-blocking open for writing fails (ENXIO) until a reader has the pipe
// open, so polling it never hangs on a program that does not come.
bool InputPipe::connect(std::chrono::milliseconds limit) {
  const bool opened = wait_until(
      [&] {
        fd_ = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        return fd_ >= 0 || errno != ENXIO;
      },
      limit);
  if (!opened || fd_ < 0) return false;
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  return true;
}

// SIGPIPE is held off while writing, so that a program that has gone fails
// this write instead of ending the test.
bool InputPipe::write(std::string_view bytes) {
  if (fd_ < 0) return false;
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &previous);
  bool whole = true;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      whole = false;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  sigaction(SIGPIPE, &previous, nullptr);
  return whole;
}

void InputPipe::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}
