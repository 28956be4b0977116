#include "tests/faults/fault_support.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/run_program.h"

namespace {

constexpr uid_t ordinary_user = 65534;
constexpr gid_t ordinary_group = 65534;

FullReport load_full_report() {
  FullReport report;
  report.input = read_file(golden_file("all_ten_replaced", "ishodnii.txt"));
  report.screen = read_file(golden_file("all_ten_replaced", "stdout"));
  report.result = read_file(golden_file("all_ten_replaced", "expected_rezultat.txt"));
  std::istringstream tokens(report.input);
  for (std::string token; tokens >> token;) report.input_tokens.push_back(token);
  return report;
}

}  // namespace

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string golden_file(std::string_view name, std::string_view file) {
  std::string path = source_root();
  path.append("/tests/report/golden/").append(name).append("/").append(file);
  return path;
}

const FullReport& full_report() {
  static const FullReport report = load_full_report();
  return report;
}

std::string error_line(int code, CheckPoint point) {
  const ErrorAddress address = address_of(point);
  char line[40];
  std::snprintf(line, sizeof line, "Runtime error %03d at %04X:%04X.\r\n", code,
                static_cast<unsigned>(address.segment), static_cast<unsigned>(address.offset));
  return line;
}

bool become_ordinary_user() {
  if (geteuid() != 0) return true;
  return setgroups(0, nullptr) == 0 && setgid(ordinary_group) == 0 && setuid(ordinary_user) == 0 &&
         geteuid() == ordinary_user;
}

bool ordinary_user_available() {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) _exit(become_ordinary_user() ? 0 : 1);
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// /proc/<pid>/syscall starts with the number of the call the process is
// blocked in ("running" when it is in none).
bool wait_until_reading(pid_t pid, std::chrono::milliseconds timeout) {
  const std::string path = "/proc/" + std::to_string(pid) + "/syscall";
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::ifstream in(path);
    if (!in) return false;
    long call = -1;
    if (in >> call && call == SYS_read) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

InputPipe::InputPipe(const std::string& path) : path_(path) {
  if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
}

InputPipe::~InputPipe() { close(); }

// A non-blocking open for writing fails (ENXIO) until a reader has the pipe
// open, so polling it never hangs on a program that does not come.
bool InputPipe::connect(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (fd_ < 0) {
    fd_ = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ >= 0) break;
    if (errno != ENXIO || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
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

std::string join_tokens(const std::vector<std::string>& tokens, std::size_t first,
                        std::size_t last) {
  std::string text;
  for (std::size_t i = first; i < last && i < tokens.size(); ++i)
    text.append(tokens[i]).append(" ");
  return text;
}
