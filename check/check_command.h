// The check's command line: `matrix_report --check [--] [NAME]...`. Any
// command line whose first argument begins with "--check" is the check's,
// and so never creates, empties or writes a file or touches the screen; a
// malformed one gets one line on standard error and status 64. The
// verify's command line (check/verify_command.h) is read by the same rule.
#ifndef MATRIX_REPORT_CHECK_CHECK_COMMAND_H
#define MATRIX_REPORT_CHECK_CHECK_COMMAND_H

#include <string_view>

#include "check/check_run.h"

// The status of a malformed check command line: the usage error of the
// BSD sysexits (EX_USAGE). No run-time error on a local file has this
// code; one passed through from the system (a network drive's, say) comes
// with the check's lines on standard output, and a usage error with none.
constexpr int check_usage_status = 64;

// The words of a command line `OPTION [--] [NAME]...`: its option, and
// what a malformed one is told.
struct NamesCommandWords {
  std::string_view option;
  std::string_view option_with_value;
  std::string_view unknown_option;
  std::string_view empty_name;
  std::string_view usage_tail;
};

// True when the first argument begins with the option.
bool is_names_command_line(int argc, const char* const* argv, const NamesCommandWords& words);

// The names of the command line, or, for a malformed one, one line on
// standard error that names what is wrong and the end with
// check_usage_status.
CheckNames read_names_command(int argc, const char* const* argv, const NamesCommandWords& words);

bool is_check_command_line(int argc, const char* const* argv);

// Reads the command line and runs the check (check_run.h), or names what
// is wrong with it and ends with check_usage_status. Never returns.
[[noreturn]] void run_check_command(int argc, const char* const* argv);

#endif
