// The run-time frame: start-up, the check after every statement, and the
// only two ways a run ends (halt_program and run_error).
#ifndef MATRIX_REPORT_RUNTIME_FRAME_H
#define MATRIX_REPORT_RUNTIME_FRAME_H

#include <cstdint>

#include "real6/real6.h"

// A check point: segment and offset, printed in the run-time error report.
// (0, 0) means no error and suppresses the report.
struct ErrorAddress {
  std::uint16_t segment;
  std::uint16_t offset;
};

extern std::uint16_t exit_code;
extern ErrorAddress error_address;
// Beside error_address, the failed statement's own number in the report's
// list of statements; 0 with no error.
extern std::uint16_t error_statement;

// An addition that overflowed: its place and its operands.
struct FailedAddition {
  std::int8_t row;
  std::int8_t col;  // 0 where no column takes part
  Real6 so_far;     // the sum before the addition
  Real6 added;      // what was being added to it
};

// What the report found on its way, kept as plain facts of its run beside
// the error, for a reader after the end (matrix_report --check), which
// then works none of them out again. Zero at start-up.
struct RunFacts {
  std::int32_t header_values[2];   // the two header integers as read
  FailedAddition failed_addition;  // set by the addition that ends the run
};
extern RunFacts run_facts;

// Clears the frame's and the streams' state and has the host ready the
// process (its standard handles and signal dispositions). Called once,
// before start_screen.
void start_runtime();

// Returns when io_status is 0; otherwise ends the run with that code at the
// statement's address, which is statement number `statement`.
void check_io(ErrorAddress address, std::uint16_t statement);

// Ends the run with `code` and the one-line report on standard output.
[[noreturn]] void run_error(std::uint16_t code, ErrorAddress address, std::uint16_t statement);

// Ends the run with `code` and no report.
[[noreturn]] void halt_program(std::uint16_t code);

#endif
