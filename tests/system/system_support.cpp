/*
 * Runs a command in a child process and gathers its output, exit status and memory peak, looks up
 * executables on PATH, and writes the input files of a run. The parent reads the child's output to
 * its end before it reaps the child.
 */
#include "tests/system/system_support.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

CommandOutcome run_command(const std::string& folder, const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  // execv finds the end of the list by this null. The other entries point into `command`, which
  // must stay unchanged until the child has started.
  argv.push_back(nullptr);
  // The child that start_program prepares runs the command in place of the
  // program.
  StartedProgram started = start_program(folder, [&argv] {
    execv(argv[0], argv.data());
    // Reached only when execv fails; _exit ends the child without running the exit handlers it
    // inherited.
    _exit(127);
  });
  CommandOutcome outcome;
  char chunk[4096];
  for (;;) {
    const ssize_t n = read(started.output_fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    outcome.run.output.append(chunk, static_cast<std::size_t>(n));
  }
  close(started.output_fd);
  // wait4 rather than waitpid: the child's own resource usage comes with it.
  int status = 0;
  rusage usage{};
  // A signal can interrupt the wait, so EINTR means try again.
  while (wait4(started.pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) throw std::runtime_error("wait4 failed");
  }
  if (WIFEXITED(status)) outcome.run.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.run.signal = WTERMSIG(status);
  outcome.peak_rss_kib = usage.ru_maxrss;
  return outcome;
}

std::string find_tool(std::string_view name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  const std::string_view folders(path);
  for (std::size_t start = 0; start <= folders.size();) {
    std::size_t end = folders.find(':', start);
    // The last folder ends at the end of the string: for "/a:/b" its end is 5, start becomes 6 and
    // the loop stops.
    if (end == std::string_view::npos) end = folders.size();
    std::string candidate(folders.substr(start, end - start));
    if (!candidate.empty()) {
      candidate.append("/").append(name);
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return {};
}

void prepare_folder(const std::string& folder, const StartingFolder& start) {
  const auto write = [&folder](const char* name, const std::string& bytes) {
    std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(std::string("cannot write ") + name);
  };
  write("ishodnii.txt", full_report().input);
  if (start.old_result) write("rezultat.txt", std::string(5000, 'x'));
}
