// Runs a piece of a test in a child process, for what changes a process
// for good: sessions, signals, the end of the run.
#ifndef MATRIX_REPORT_TESTS_RUNTIME_CHILD_PROCESS_H
#define MATRIX_REPORT_TESTS_RUNTIME_CHILD_PROCESS_H

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// Forks, runs `body` in the child and ends the child with _exit(0) if the
// body returns. Yields the child's wait status, or -1 when it could not be
// started or did not end within 10 seconds (it is then killed).
inline int run_in_child(const std::function<void()>& body) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    alarm(10);
    body();
    _exit(0);
  }
  int status = -1;
  while (waitpid(child, &status, 0) < 0) {
  }
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return -1;
  return status;
}

#endif
