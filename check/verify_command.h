// The verify's command line: `matrix_report --verify [--] [NAME]...`. Any
// command line whose first argument begins with "--verify" is the
// verify's, and so never creates, empties or writes a file or touches the
// screen; a malformed one gets one line on standard error and status 64,
// as the check's does (check/check_command.h).
#ifndef MATRIX_REPORT_CHECK_VERIFY_COMMAND_H
#define MATRIX_REPORT_CHECK_VERIFY_COMMAND_H

bool is_verify_command_line(int argc, const char* const* argv);

// Reads the command line and runs the verify (check/verify_run.h), or names
// what is wrong with it and ends with check_usage_status. Never returns.
[[noreturn]] void run_verify_command(int argc, const char* const* argv);

#endif
