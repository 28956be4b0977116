// Runs a piece of a test in a child process, for what changes a process
// for good: sessions, signals, the end of the run.
#ifndef MATRIX_REPORT_TESTS_SUPPORT_CHILD_PROCESS_H
#define MATRIX_REPORT_TESTS_SUPPORT_CHILD_PROCESS_H

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>

// Forks, runs `body` in the child and ends the child with _exit(0) if the
// body returns. Yields the child's wait status, or -1 when it could not be
// started or did not end within 10 seconds (it is then killed). The time
// is kept here, not by an alarm in the child, so that every signal, SIGALRM
// too, is the child's own.
inline int run_in_child(const std::function<void()>& body) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    body();
    _exit(0);
  }
  int status = -1;
  for (int waited_ms = 0; waited_ms < 10000; waited_ms += 5) {
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) return status;
    if (ended < 0 && errno != EINTR) return -1;
    usleep(5000);
  }
  kill(child, SIGKILL);
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return -1;
}

#endif
