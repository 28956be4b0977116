// Steering a running program from a test: waiting for a condition, seeing
// the system call it sleeps in, and feeding its input file through a named
// pipe while it runs.
#ifndef MATRIX_REPORT_TESTS_SUPPORT_STEERING_H
#define MATRIX_REPORT_TESTS_SUPPORT_STEERING_H

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

// Asks `done` every 20 ms until it holds; false when `limit` passes first.
bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit);

// The number of the system call that process `pid` sleeps in, -1 while it
// runs or when the system does not say.
long sleeping_call(pid_t pid);

// Whether process `pid`, one of this build's programs, sleeps in a read
// (as when its input has run dry), or in a write (as when its terminal
// holds its output). The call is told by the number the system shows for
// it, which under an emulator is that of the CPU the emulator runs on.
bool asleep_in_read(pid_t pid);
bool asleep_in_write(pid_t pid);

// Waits until process `pid` sleeps in a read; false when it does not
// within `limit`.
bool wait_until_reading(pid_t pid, std::chrono::milliseconds limit);

// A file in a folder as a named pipe that the test writes while the
// program reads it.
class InputPipe {
 public:
  explicit InputPipe(const std::string& path);
  ~InputPipe();
  InputPipe(const InputPipe&) = delete;
  InputPipe& operator=(const InputPipe&) = delete;

  // Waits until the program has opened the pipe for reading; false when it
  // has not within `limit`.
  bool connect(std::chrono::milliseconds limit);
  // Writes all of `bytes`; false when the reader has gone.
  bool write(std::string_view bytes);
  // The program then reads the end of its input.
  void close();

 private:
  int fd_ = -1;
  std::string path_;
};

#endif
