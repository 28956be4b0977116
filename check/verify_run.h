// `matrix_report --verify [NAME]...` once its command line is read: for
// each NAME (none: the working folder) its result file held against the
// report of its input, run in the process through the verify host, which
// changes nothing; the lines go to standard output. The process ends once,
// with the batch's status.
#ifndef MATRIX_REPORT_CHECK_VERIFY_RUN_H
#define MATRIX_REPORT_CHECK_VERIFY_RUN_H

#include <cstdint>

#include "check/check_run.h"
#include "check/verify_compare.h"

// The statuses, as a comparison of files gives them.
constexpr int verify_same_status = 0;
constexpr int verify_different_status = 1;
constexpr int verify_trouble_status = 2;

enum class VerifyFinding : std::uint8_t {
  same,
  different,
  result_unreadable,  // missing, refused, or no file to be read
  input_unreadable,
};

// What the last NAME's verify found, for the tests and the fuzz target.
struct VerifyVerdict {
  VerifyFinding finding;
  int status;      // of this NAME: 0, 1 or 2
  int run_status;  // the report's, where it ran
  VerifyComparison comparison;
  std::uint64_t archived_size;
};

extern VerifyVerdict verify_verdict;

// Verifies each NAME in order and ends the process through the host in use
// at the call: 0 when every result file is its input's report, else 2 when
// any file could not be read, else 1. A standard output that refused the
// lines makes it 2. Never returns.
[[noreturn]] void run_verify(const CheckNames& names);

#endif
