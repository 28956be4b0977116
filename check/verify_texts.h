// The phrases of `matrix_report --verify`, plain ASCII, joined into lines
// that begin with the result file's path (and a line and a column where
// the file differs), and the verify's command line.
#ifndef MATRIX_REPORT_CHECK_VERIFY_TEXTS_H
#define MATRIX_REPORT_CHECK_VERIFY_TEXTS_H

#include <string_view>

namespace verify_text {

// ---- The command line ------------------------------------------------------
constexpr std::string_view option = "--verify";
// What the user does with a file that can be verified.
constexpr std::string_view command = "verify";
constexpr std::string_view option_with_value =
    ": --verify takes no value; the folders or result files to verify follow it after a blank";
constexpr std::string_view unknown_option =
    " is not an option of --verify (a name that begins with \"-\" goes after \"--\")";
constexpr std::string_view empty_name = "an empty name follows --verify";
constexpr std::string_view usage_tail = "; usage: matrix_report --verify [--] [NAME]...";

// A count of the report's blocks, in a run that stops and in a file cut
// short.
constexpr std::string_view whole_block = " whole 128-byte block";
constexpr std::string_view whole_blocks = " whole 128-byte blocks";

// ---- The same ---------------------------------------------------------------
constexpr std::string_view report_of = "the report of ";
constexpr std::string_view stopped_1 = ", whose run stops with run-time error ";
constexpr std::string_view stopped_at = " at ";
constexpr std::string_view stopped_blocks_1 = "; the file holds the ";
constexpr std::string_view stopped_blocks_2 = " the report wrote before it";
constexpr std::string_view stopped_none =
    "; the file is empty, as the report wrote no whole 128-byte block before it";

// ---- Different ----------------------------------------------------------------
constexpr std::string_view not_report_of = "this is not the report of ";
constexpr std::string_view file_has = ": here the file has ";
constexpr std::string_view file_ends = ": here the file ends";
constexpr std::string_view report_writes = ", where the report writes ";
constexpr std::string_view report_ended = ", where the report has ended";
constexpr std::string_view file_line = "; the file's line: ";
constexpr std::string_view report_line = "; the report's: ";
constexpr std::string_view cut_line = "...";

// ---- Notes (after check_text::note) ----------------------------------------------
constexpr std::string_view line_ends_lf =
    "its line ends are LF alone, where the report writes CR LF: the file was converted to "
    "Unix line ends";
constexpr std::string_view line_ends_cr_cr_lf =
    "its line ends are CR CR LF, where the report writes CR LF: line ends were converted "
    "once more in a file that had CR LF already";
constexpr std::string_view byte_26 =
    "a byte 26 (Ctrl-Z) was added after the end of the report, as old editors and copies do";
constexpr std::string_view zero_byte = " zero byte was added after the end of the report";
constexpr std::string_view zero_bytes =
    " zero bytes were added after the end of the report, as a copy in whole blocks leaves them";
constexpr std::string_view cut_1 = "the file was cut short: it holds the first ";
constexpr std::string_view cut_2 = " of the report, which is ";
constexpr std::string_view cut_3 = " bytes long";
constexpr std::string_view longer_1 = "the file is longer than the report: ";
constexpr std::string_view longer_byte = " more byte follows";
constexpr std::string_view longer_bytes = " more bytes follow";
constexpr std::string_view longer_2 = " all of the report";

// ---- Files that cannot be read ---------------------------------------------------
constexpr std::string_view result_unreadable = "the result file cannot be read: ";
constexpr std::string_view input_unreadable = "the input file cannot be read: ";
constexpr std::string_view nothing_to_hold = "; nothing to hold ";
constexpr std::string_view against = " against";
constexpr std::string_view error_code_1 = " (error ";
constexpr std::string_view error_code_2 = ")";
constexpr std::string_view result_is_folder = "this is a folder, where the result file should be";

}  // namespace verify_text

#endif
