// Runs the built matrix_report in a folder, in a session of its own (so it
// has no terminal and its screen bytes come to standard output ahead of any
// report), and gathers what it leaves behind.
#ifndef MATRIX_REPORT_TESTS_SUPPORT_RUN_PROGRAM_H
#define MATRIX_REPORT_TESTS_SUPPORT_RUN_PROGRAM_H

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/emulation.h"

struct RunOutcome {
  int exit_status = -1;  // when it exited
  int signal = 0;        // when a signal ended it
  std::string output;    // everything written to standard output
};

// The binary under test: the one this build made.
std::string program_path();

// The source tree this build came from.
std::string source_root();

// Runs `program` in `folder` (under the emulator in an emulated build,
// tests/support/emulation.h). `in_child` runs in the child just before the
// program starts (to set limits, drop privileges, close handles).
RunOutcome run_program(const std::string& folder, const std::function<void()>& in_child = {},
                       const std::string& program = program_path());

// Whether `text` is exactly the run-time error report of `code`:
// "Runtime error NNN at 0000:OOOO." CR LF, with OOOO four upper-case
// hexadecimal digits other than 0000.
bool is_error_report(std::string_view text, int code);

// A run that the test steers while it goes on (signals, input fed through a
// named pipe). Started as by run_program; finish_program must end it.
struct StartedProgram {
  pid_t pid = -1;
  int output_fd = -1;  // reading end of the program's standard output
  std::string output;  // what has been read from it so far
};

StartedProgram start_program(const std::string& folder, const std::function<void()>& in_child = {},
                             const std::string& program = program_path());

// The same for `command`: a program found on the search path and its
// arguments, run as they stand (program_command gives the built program's).
StartedProgram start_command(const std::string& folder, const std::vector<std::string>& command,
                             const std::function<void()>& in_child = {});

// Reads standard output until `run.output` holds at least `size` bytes, the
// program closes it, or `timeout` passes. True when the bytes have come.
bool wait_for_output(StartedProgram& run, std::size_t size, std::chrono::milliseconds timeout);

// Reads standard output to its end and waits for the program. A program
// still running after `timeout` is killed (the outcome then shows SIGKILL).
RunOutcome finish_program(StartedProgram& run,
                          std::chrono::milliseconds timeout = std::chrono::seconds(30));

#endif
