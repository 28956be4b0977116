// The answers to the two options the program knows, --help and --version,
// as they go to standard output. The usage is the build's own: the Windows
// program names its files on drive F: and its README, not a manual page.
#ifndef MATRIX_REPORT_PROGRAM_USAGE_TEXTS_H
#define MATRIX_REPORT_PROGRAM_USAGE_TEXTS_H

#include <string_view>

#ifndef MATRIX_REPORT_VERSION
#error "MATRIX_REPORT_VERSION (the project's version) must be defined by the build"
#endif

namespace usage_text {

// The options and the start of the exit status, the same in both usages.
#define USAGE_OPTIONS_AND_STATUS                                                    \
  "  --help     show this text and exit\n"                                          \
  "  --version  show the version and exit\n"                                        \
  "  --check [--] [NAME]...\n"                                                      \
  "             read each input as the report does, change nothing, and say\n"      \
  "             where the report would stop and why (file:line:column:), or\n"      \
  "             that it would complete, with notes on what it leaves unread;\n"     \
  "             a NAME is a file, or a folder that holds ishodnii.txt in any\n"     \
  "             case; with none, the input the report would read. Exit with\n"      \
  "             the report's status, for several names the first that is not 0\n"   \
  "  --verify [--] [NAME]...\n"                                                     \
  "             tell whether each archived result file is the report of its\n"      \
  "             input: run the report in memory, change nothing, and say that\n"    \
  "             it is, or where it first differs (file:line:column:) and why;\n"    \
  "             a NAME is a folder that holds ishodnii.txt and rezultat.txt in\n"   \
  "             any case, or a result file beside its ishodnii.txt; with none,\n"   \
  "             the report's own two files. Exit with 0 when each is the report,\n" \
  "             1 when one differs and none is missing, 2 when a file is\n"         \
  "             missing or cannot be read\n"                                        \
  "\n"                                                                              \
  "Neither --check nor --verify creates, empties or writes a file or touches\n"     \
  "the screen. A NAME that is a fifo, a device or a socket, or longer than the\n"   \
  "system takes, is not opened: one line says so, and the run goes on.\n"           \
  "\n"                                                                              \
  "Exit status: 0 when the report is written (also when the matrix is refused\n"    \
  "as too large), otherwise the code of the run-time error that ended it, shown\n"  \
  "as \"Runtime error NNN at 0000:OOOO.\". The codes met most:\n"

// After the codes, the same in both usages: how a status of 64 is told
// apart from a system error number passed through.
#define USAGE_CHECK_STATUS                                                        \
  "A --check or --verify that ends with 64 and writes nothing to standard\n"      \
  "output had a malformed command line; a --check that ends with 66 met a NAME\n" \
  "it does not open, said on its line; a run-time error always comes with its\n"  \
  "lines, which say \"run-time error NNN\".\n"

// main's answer_to compares this with the whole of the first argument, byte for byte, and only
// when that argument is the sole one. "--HELP" or "--help x" therefore finds no answer and,
// beginning with neither --check nor --verify, goes on to run the report, which creates or empties
// the result file. The usage texts spell the option out again in their own literals, so a new
// spelling has to be made there too.
constexpr std::string_view help_option = "--help";
// Matched under the same rule as help_option, so "--version=1" is not this option. answer_to
// returns an empty text to mean "no answer", which is why the text behind each of the two options
// must never be empty: main would pass over it and start the report.
constexpr std::string_view version_option = "--version";

#ifdef _WIN32

// One literal, joined by the compiler from the pieces around the two macros, with no commas
// between them. USAGE_OPTIONS_AND_STATUS ends in "The codes met most:", so the table of codes has
// to follow it directly. The view's length runs to the first zero byte, so the text can hold none.
// The limits are typed by hand: 10 by 10 repeats matrix_size_limit, and 1.7E+38 is the largest
// Real6, (2^40 - 1) * 2^(255 - 168), just under 2^127. A change to either constant needs the same
// change here.
constexpr std::string_view usage =
    "Usage: matrix_report [--help | --version | --check [--] [NAME]...\n"
    "                     | --verify [--] [NAME]...]\n"
    "\n"
    "Reads a matrix of at most 10 by 10 real numbers and a vector from the file\n"
    "F:\\ishodnii.txt and writes a report on them to the screen and to the file\n"
    "F:\\rezultat.txt, which it creates or empties, whatever the current folder.\n"
    "\"subst F: C:\\some\\folder\" makes a folder drive F: (it fails when there is\n"
    "a drive F: already). Any other command line runs the report, a misspelt\n"
    "option too.\n"
    "\n" USAGE_OPTIONS_AND_STATUS
    "    2  F:\\ishodnii.txt does not exist\n"
    "    3  there is no drive F:, or no such folder\n"
    "    5  access denied: no permission, a read-only file, or a link between them\n"
    "   64  a malformed --check or --verify command line, said on standard error\n"
    "   66  --check: a NAME that is not opened (a fifo, a device, too long)\n"
    "  101  disk write error: drive F: is full\n"
    "  106  a token of F:\\ishodnii.txt is not a valid number\n"
    "  205  the sum of the even rows overflowed (above about 1.7E+38)\n"
    "  255  Ctrl-C or Ctrl-Break ended the run\n" USAGE_CHECK_STATUS
    "\n"
    "More in README.txt beside matrix_report.exe.\n";

#else

// The same name as in the Windows branch, so that main prints usage_text::usage with no condition
// of its own. A build compiles just one of the two, so an edit to the wording they share, such as
// the lines for 64, 66, 106 and 205, must be carried to the other by hand. The lines for 2, 3, 101
// and 255 differ on purpose, with the file names and the key of each system.
constexpr std::string_view usage =
    "Usage: matrix_report [--help | --version | --check [--] [NAME]...\n"
    "                     | --verify [--] [NAME]...]\n"
    "\n"
    "Reads a matrix of at most 10 by 10 real numbers and a vector from the file\n"
    "ishodnii.txt and writes a report on them to the screen and to the file\n"
    "rezultat.txt, which it creates or empties. Both files are in the working\n"
    "directory; their names are matched without regard to case. Any other\n"
    "command line runs the report, a misspelt option too.\n"
    "\n" USAGE_OPTIONS_AND_STATUS
    "    2  ishodnii.txt does not exist\n"
    "    3  a folder of a file name does not exist\n"
    "    5  access denied: no permission, a read-only file, or a link between them\n"
    "   64  a malformed --check or --verify command line, said on standard error\n"
    "   66  --check: a NAME that is not opened (a fifo, a device, too long)\n"
    "  101  disk write error: the disk is full, or a size limit was reached\n"
    "  106  a token of ishodnii.txt is not a valid number\n"
    "  205  the sum of the even rows overflowed (above about 1.7E+38)\n"
    "  255  the interrupt key ended the run\n" USAGE_CHECK_STATUS
    "\n"
    "More in the manual page matrix_report(1).\n";

#endif

#undef USAGE_OPTIONS_AND_STATUS
#undef USAGE_CHECK_STATUS

// The version joins the text as a neighbouring literal, so the build must define the macro with
// its quotes: "N" gives "matrix_report N" and a line end, 16 bytes, while a bare N does not
// compile. The #error above catches only a macro that is not defined at all. The space between the
// closing quote and the macro's name is needed too, since without it the name would be read as a
// suffix of the literal.
constexpr std::string_view version = "matrix_report " MATRIX_REPORT_VERSION "\n";

}  // namespace usage_text

#endif
