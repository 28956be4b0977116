// A pseudo-terminal pair for tests: the slave is the program's terminal,
// the master is the other end, where the terminal's output arrives.
#ifndef MATRIX_REPORT_TESTS_SUPPORT_PSEUDO_TERMINAL_H
#define MATRIX_REPORT_TESTS_SUPPORT_PSEUDO_TERMINAL_H

#include <string>

class PseudoTerminal {
 public:
  // Opens a pair with the given size and the system's usual settings
  // (echo, output translation on); ok() tells whether that worked.
  PseudoTerminal(int width = 80, int height = 25);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool ok() const { return master_ >= 0 && slave_ >= 0; }
  int master() const { return master_; }
  int slave() const { return slave_; }
  const std::string& slave_path() const { return slave_path_; }

  // Everything that has arrived at the master, waiting up to `wait_ms`
  // for the first byte and a little for the rest.
  std::string read_output(int wait_ms = 1000);

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slave_path_;
};

#endif
