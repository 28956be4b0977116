// The answers to the two options the program knows, --help and --version,
// as they go to standard output.
#ifndef MATRIX_REPORT_REPORT_USAGE_TEXTS_H
#define MATRIX_REPORT_REPORT_USAGE_TEXTS_H

#include <string_view>

#ifndef MATRIX_REPORT_VERSION
#error "MATRIX_REPORT_VERSION (the project's version) must be defined by the build"
#endif

namespace text {

// Both spellings are repeated by hand inside `usage`, so a change to either must be made there
// too.
constexpr std::string_view help_option = "--help";
constexpr std::string_view version_option = "--version";

// The adjacent literals join into one string, so a line ends only where its own \n stands. The
// exit statuses follow the frame: check_break halts with 255, an overflowing addition ends with
// 205, and end_run passes on exit_code % 256.
constexpr std::string_view usage =
    "Usage: matrix_report [--help | --version | --check]\n"
    "\n"
    "Reads a matrix of at most 10 by 10 real numbers and a vector from the file\n"
    "ishodnii.txt and writes a report on them to the screen and to the file\n"
    "rezultat.txt, which it creates or empties. Both files are in the working\n"
    "directory; their names are matched without regard to case. Any other\n"
    "command line is ignored.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "  --check    read the input as the report does, change nothing, and say\n"
    "             where the report would stop and why (file:line:column:),\n"
    "             or that it would complete; exit with the report's status\n"
    "\n"
    "Exit status: 0 when the report is written (also when the matrix is refused\n"
    "as too large), 255 when the interrupt key ends the run, otherwise the code\n"
    "of the run-time error that ended it.\n"
    "\n"
    "More in the manual page matrix_report(1).\n";

// The macro must expand to a string literal, since the three pieces are joined at compile time:
// "1.0" would give "matrix_report 1.0" and a line end. The #error above catches only a missing
// definition.
constexpr std::string_view version = "matrix_report " MATRIX_REPORT_VERSION "\n";

}  // namespace text

#endif
