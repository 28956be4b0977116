/*
 * Starts a program in a child process with its standard output on a pipe, and turns what comes
 * back into a RunOutcome. A steered run begins in start_command, which leaves the pid and the
 * reading end in a StartedProgram; wait_for_output and finish_program then read through read_some
 * into the same output, and finish_program reaps the child. run_program starts the same way but
 * reads to the end with no time limit.
 */
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

std::string program_path() { return MATRIX_REPORT_BINARY_PATH; }

std::string source_root() { return MATRIX_REPORT_SOURCE_PATH; }

namespace {

using Clock = std::chrono::steady_clock;

// Reads what standard output holds, waiting at most until `deadline`.
// False once the program has closed it (or the deadline has passed).
bool read_some(StartedProgram& run, Clock::time_point deadline) {
  if (run.output_fd < 0) return false;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  if (left.count() <= 0) return false;
  pollfd ready{run.output_fd, POLLIN, 0};
  const int polled = poll(&ready, 1, static_cast<int>(left.count()));
  // An interrupted wait counts as progress, so the caller tries again; the time left is worked out
  // anew from the same deadline.
  if (polled < 0 && errno == EINTR) return true;
  if (polled <= 0) return false;
  char chunk[4096];
  const ssize_t n = read(run.output_fd, chunk, sizeof chunk);
  if (n < 0 && errno == EINTR) return true;
  if (n <= 0) {
    close(run.output_fd);
    // The -1 keeps later calls from reading or closing this descriptor again.
    run.output_fd = -1;
    return false;
  }
  run.output.append(chunk, static_cast<std::size_t>(n));
  return true;
}

}  // namespace

StartedProgram start_command(const std::string& folder, const std::vector<std::string>& command,
                             const std::function<void()>& in_child) {
  if (command.empty()) throw std::invalid_argument("no command to run");
  std::vector<char*> arguments;
  for (const std::string& argument : command)
    arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // A new session has no controlling terminal.
    setsid();
    const int null_in = open("/dev/null", O_RDONLY);
    dup2(null_in, 0);
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    if (chdir(folder.c_str()) != 0) _exit(127);
    // Runs after the redirection and the change of folder, so it sees the program's own
    // surroundings.
    if (in_child) in_child();
    execvp(arguments[0], arguments.data());
    // _exit leaves the test's exit handlers and copied stream buffers alone in the child.
    _exit(127);
  }
  // While the parent held this writing end, its reads would never see the end of the output.
  close(out[1]);
  StartedProgram run;
  run.pid = child;
  run.output_fd = out[0];
  return run;
}

StartedProgram start_program(const std::string& folder, const std::function<void()>& in_child,
                             const std::string& program) {
  return start_command(folder, program_command(program), in_child);
}

bool wait_for_output(StartedProgram& run, std::size_t size, std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  while (run.output.size() < size) {
    if (!read_some(run, deadline)) break;
  }
  return run.output.size() >= size;
}

RunOutcome finish_program(StartedProgram& run, std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  // Drained before the wait, since a program blocked on a full pipe could not exit.
  while (read_some(run, deadline)) {
  }
  if (run.output_fd >= 0) {
    close(run.output_fd);
    run.output_fd = -1;
  }
  int status = 0;
  pid_t ended = 0;
  // waitpid comes before the clock check, so a program that has ended by the deadline is reaped,
  // not killed.
  while ((ended = waitpid(run.pid, &status, WNOHANG)) == 0 && Clock::now() < deadline) {
    usleep(1000);
  }
  if (ended == 0) {
    kill(run.pid, SIGKILL);
    waitpid(run.pid, &status, 0);
  }
  RunOutcome outcome;
  outcome.output = std::move(run.output);
  if (WIFEXITED(status)) outcome.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  run.pid = -1;
  return outcome;
}

RunOutcome run_program(const std::string& folder, const std::function<void()>& in_child,
                       const std::string& program) {
  StartedProgram run = start_program(folder, in_child, program);
  // The old behaviour: no time limit.
  std::string& output = run.output;
  char chunk[4096];
  for (;;) {
    const ssize_t n = read(run.output_fd, chunk, sizeof chunk);
    if (n <= 0) break;
    output.append(chunk, static_cast<std::size_t>(n));
  }
  close(run.output_fd);
  int status = 0;
  waitpid(run.pid, &status, 0);
  RunOutcome outcome;
  outcome.output = std::move(output);
  if (WIFEXITED(status)) outcome.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  return outcome;
}

bool is_error_report(std::string_view text, int code) {
  char head[32];
  std::snprintf(head, sizeof head, "Runtime error %03d at 0000:", code);
  // The head takes 26 characters for a three-digit code, the offset 4 and the ending 3, which
  // makes 33.
  if (text.size() != 33 || text.substr(0, 26) != head || text.substr(30) != ".\r\n") return false;
  const std::string_view offset = text.substr(26, 4);
  return offset != "0000" && offset.find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
}
