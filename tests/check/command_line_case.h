// A command line of --check or --verify for the built program, well-formed
// or not, and what a malformed one must give: status 64 and one line on
// standard error, which begins with the program's name and ends with the
// option's usage.
#ifndef MATRIX_REPORT_TESTS_CHECK_COMMAND_LINE_CASE_H
#define MATRIX_REPORT_TESTS_CHECK_COMMAND_LINE_CASE_H

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/run_program.h"

struct CommandLineCase {
  const char* name;
  std::vector<std::string> arguments;
  bool malformed;
};

inline void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

// `run`, with standard error after standard output, as a malformed
// command line of `option` ("--check") leaves it.
inline void expect_usage_error(const RunOutcome& run, std::string_view option) {
  EXPECT_EQ(run.exit_status, 64);
  EXPECT_TRUE(run.output.starts_with("matrix_report: ")) << run.output;
  const std::string usage = "; usage: matrix_report " + std::string(option) + " [--] [NAME]...\n";
  EXPECT_TRUE(run.output.ends_with(usage)) << run.output;
  EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
}

#endif
