// `matrix_report --check [NAME]...` once its command line is read: the
// whole report, run on each input in turn through the check host, which
// reads the input and changes nothing; after each run its diagnosis goes
// to standard output. The process ends once, with the batch's status.
#ifndef MATRIX_REPORT_CHECK_CHECK_RUN_H
#define MATRIX_REPORT_CHECK_CHECK_RUN_H

#include <string_view>

// The names of a check command line: its arguments after --check, less
// the "--" that ends the options, if there is one. None: the working
// folder's input.
struct CheckNames {
  const char* const* args;
  int count;
  int options_end;  // the index of that "--", or count

  int size() const { return options_end < count ? count - 1 : count; }
  std::string_view operator[](int n) const { return args[n < options_end ? n : n + 1]; }
};

// Checks the inputs in order, a name given twice twice, and ends the
// process through the host in use at the call (the platform's, or the one
// a test chose): with the report's status for one input; for several, the
// first status that is not 0, or 0. A standard output that refused the
// lines costs a status of 0 its code, as at the end of a report. Never
// returns.
[[noreturn]] void run_check(const CheckNames& names);

#endif
