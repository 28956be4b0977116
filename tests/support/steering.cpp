#include "tests/support/steering.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

namespace {

enum class Blocking { in_read, in_write };

// The number that sleeping_call shows for a process of this build asleep
// in `blocking`: that of a child of this process put to sleep in it, on a
// pipe that stays empty, or full. Natively it is SYS_read or SYS_write;
// under an emulator (qemu-user), which makes the call for the program, the
// system shows the emulator's own call, with its CPU's number, and the
// child, run by the same emulator, shows the same. -1 when the child shows
// none in time.
long number_shown_for(Blocking blocking) {
  int ends[2];
  if (pipe(ends) != 0) return -1;
  if (blocking == Blocking::in_write) {
    fcntl(ends[1], F_SETFL, O_NONBLOCK);
    static const char block[4096] = {};
    while (::write(ends[1], block, sizeof block) > 0) {
    }
    while (::write(ends[1], block, 1) > 0) {
    }
    fcntl(ends[1], F_SETFL, 0);
  }
  const pid_t child = fork();
  if (child == 0) {
    char byte = 0;
    const ssize_t done =
        blocking == Blocking::in_read ? ::read(ends[0], &byte, 1) : ::write(ends[1], &byte, 1);
    _exit(done < 0 ? 1 : 0);
  }
  long shown = -1;
  if (child > 0) {
    // The same number twice running: the child has reached its call and
    // stays in it.
    long last = -1;
    wait_until(
        [&] {
          const long now = sleeping_call(child);
          const bool steady = now >= 0 && now == last;
          last = now;
          return steady;
        },
        std::chrono::seconds(10));
    shown = last;
    kill(child, SIGKILL);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  ::close(ends[0]);
  ::close(ends[1]);
  return shown;
}

}  // namespace

bool asleep_in_read(pid_t pid) {
  static const long read_number = number_shown_for(Blocking::in_read);
  return read_number >= 0 && sleeping_call(pid) == read_number;
}

bool asleep_in_write(pid_t pid) {
  static const long write_number = number_shown_for(Blocking::in_write);
  return write_number >= 0 && sleeping_call(pid) == write_number;
}

bool wait_until_reading(pid_t pid, std::chrono::milliseconds limit) {
  return wait_until([&] { return asleep_in_read(pid); }, limit);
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
