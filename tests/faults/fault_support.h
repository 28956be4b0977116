// What the fault tests share: the full report they hold a cut-short run
// against, the exact run-time error line, an ordinary user to run as, and
// an input file fed through a named pipe while the program runs.
#ifndef MATRIX_REPORT_TESTS_FAULTS_FAULT_SUPPORT_H
#define MATRIX_REPORT_TESTS_FAULTS_FAULT_SUPPORT_H

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "report/check_points.h"

// The full 10 by 10 report (all ten columns replaced) of the golden set:
// its input, its screen bytes and its result file.
struct FullReport {
  std::string input;
  std::vector<std::string> input_tokens;  // header, then matrix, then vector
  std::string screen;
  std::string result;
};
const FullReport& full_report();

// The whole contents of a file.
std::string read_file(const std::string& path);

// The golden folder `name` under tests/report/golden.
std::string golden_file(std::string_view name, std::string_view file);

// "Runtime error NNN at 0000:OOOO." CR LF for `code` raised at `point`.
std::string error_line(int code, CheckPoint point);

// In a child before exec: leaves root for user and group 65534 with no
// supplementary groups, as setpriv --reuid=65534 --regid=65534
// --clear-groups does. A process that is not root is an ordinary user
// already and stays as it is. False when the change is refused.
bool become_ordinary_user();

// Whether become_ordinary_user works here (tried in a throw-away child).
bool ordinary_user_available();

// Waits until process `pid` sleeps in a read, as when its input has run
// dry; false when it does not within `timeout` or the system does not say.
bool wait_until_reading(pid_t pid, std::chrono::milliseconds timeout);

// "ishodnii.txt" in a folder as a named pipe that the test writes while the
// program reads it.
class InputPipe {
 public:
  explicit InputPipe(const std::string& path);
  ~InputPipe();
  InputPipe(const InputPipe&) = delete;
  InputPipe& operator=(const InputPipe&) = delete;

  // Waits until the program has opened the pipe for reading; false when it
  // has not within `timeout`.
  bool connect(std::chrono::milliseconds timeout);
  // Writes all of `bytes`; false when the reader has gone.
  bool write(std::string_view bytes);
  // The program then reads the end of its input.
  void close();

 private:
  int fd_ = -1;
  std::string path_;
};

// `tokens` from `first` up to (not including) `last`, each followed by a
// space.
std::string join_tokens(const std::vector<std::string>& tokens, std::size_t first,
                        std::size_t last);

#endif
