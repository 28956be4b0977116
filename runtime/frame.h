// The run-time frame: start-up, the check after every statement, and the
// only two ways a run ends (halt_program and run_error).
#ifndef MATRIX_REPORT_RUNTIME_FRAME_H
#define MATRIX_REPORT_RUNTIME_FRAME_H

#include <cstdint>

// A check point: segment and offset, printed in the run-time error report.
// (0, 0) means no error and suppresses the report.
struct ErrorAddress {
  std::uint16_t segment;
  std::uint16_t offset;
};

extern std::uint16_t exit_code;
extern ErrorAddress error_address;

// Clears the frame's and the streams' state and has the host ready the
// process (its standard handles and signal dispositions). Called once,
// before start_screen.
void start_runtime();

// Returns when io_status is 0; otherwise ends the run with that code.
void check_io(ErrorAddress address);

// Ends the run with `code` and the one-line report on standard output.
[[noreturn]] void run_error(std::uint16_t code, ErrorAddress address);

// Ends the run with `code` and no report.
[[noreturn]] void halt_program(std::uint16_t code);

#endif
