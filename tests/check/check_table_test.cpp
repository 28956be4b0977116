// The check on failing inputs: each must name the line and column of the
// token (or value) at which the report stops, say why in its own words,
// and end with the report's code. Every input is also run as a report, on
// the same memory host, and the check must name the report's own code and
// check point: where the two could disagree, the check is wrong.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "check/check_diagnosis.h"
#include "tests/check/check_memory_run.h"
#include "tests/support/case_name.h"
#include "tests/support/golden_files.h"
#include "tests/support/memory_run.h"

namespace {

using enum CheckFinding;
using enum TokenFault;

struct FailingInput {
  const char* name;
  std::string input;
  std::uint64_t line;
  // Both positions count from 1, and a tab is one column: in "\t3\tq" the q stands at column 4.
  std::uint64_t column;
  CheckFinding finding;
  // The rows with another finding carry decimal_comma here only to fill the field; the test does
  // not compare it for them.
  TokenFault fault;  // refused_token only
  // Expected twice: as the check's exit status and as the code in the report's own error line.
  int code;
  const char* words;  // a phrase the first line must hold
};

const FailingInput failing_inputs[] = {
    {"decimal_comma", "2 3\n1 2 3\n4 5 1,5\n", 3, 5, refused_token, decimal_comma, 106,
     "\"1,5\" is not a number (a decimal point is \".\"); the report stops here with run-time "
     "error 106 at 0000:00BB, reading a matrix value (row 2, column 3)"},
    {"decimal_comma_in_header", "3,2 1\n", 1, 1, refused_token, decimal_comma, 106,
     "reading the header (the number of rows)"},
    {"byte_order_mark",
     "\xEF\xBB\xBF"
     "3 2\n1 2\n3 4\n5 6\n7 8\n",
     1, 1, byte_order_mark, decimal_comma, 106, "byte-order mark"},
    {"byte_order_mark_alone", "\xEF\xBB\xBF\r\n1 1\n2\n", 1, 1, byte_order_mark, decimal_comma, 106,
     "\"\\xEF\\xBB\\xBF\""},
    {"garbage_columns", "3 x\n", 1, 3, refused_token, bad_start, 106, "(the number of columns)"},
    {"header_real", "2.0 2\n", 1, 1, refused_token, not_whole, 106, "\"2.0\" is not a whole"},
    {"header_too_large_integer", "2147483648 1\n", 1, 1, refused_token, integer_range, 106,
     "from -2147483648 to 2147483647"},
    {"header_hex_too_large", "$100000000 1\n", 1, 1, refused_token, integer_range, 106,
     "from -2147483648"},
    {"sign_alone", "2 2\n1 + 3 4\n", 2, 3, refused_token, sign_alone, 106, "(row 1, column 2)"},
    {"typographic_minus",
     "2 2\n1 \xE2\x88\x92"
     "5 3 4\n",
     2, 3, refused_token, not_ascii, 106,
     "it holds a typographic minus (the bytes E2 88 92), where the report reads plain ASCII; "
     "write \"-\" instead"},
    {"no_break_space",
     "1 2\n1\xC2\xA0"
     "5 1\n",
     2, 1, refused_token, not_ascii, 106, "C2"},
    {"exponent_missing", "1 1\n1e\n", 2, 1, refused_token, exponent, 106, "exponent"},
    {"exponent_too_large", "1 1\n 1E64\n", 2, 2, refused_token, exponent, 106, "exponent"},
    {"real_too_large", "1 1\n2E38\n", 2, 1, refused_token, real_range, 106, "1.7E+38"},
    {"real_forty_digits", "1 1\n1111111111222222222233333333334444444444\n", 2, 1, refused_token,
     too_many_digits, 106,
     "\"1111111111222222222233333333334444444444\" is not a number: the report reads all the "
     "digits of a number, before and after the point, as one whole number, which must stay "
     "below about 1.7E+38 (38 digits always fit); round it to fewer digits"},
    {"number_then_letter", "1 1\n12x\n", 2, 1, refused_token, stops_early, 106,
     "\"12\" is followed by \"x\""},
    {"two_points", "1 2\n0.5 1.5.3\n", 2, 5, refused_token, stops_early, 106,
     "\"1.5\" is followed by \".3\""},
    {"word", "1 1\nabc\n", 2, 1, refused_token, bad_start, 106, "begins with a digit"},
    {"tabs_and_crlf", "2\t2\r\n1\t2\r\n\t3\tq\r\n", 3, 4, refused_token, bad_start, 106,
     "(row 2, column 2)"},
    {"vector_value", "1 2\n1 2\n7 x\n", 3, 3, refused_token, bad_start, 106,
     "reading the vector (value 2)"},
    {"vector_after_no_rows", "0 2\n7 ?\n", 2, 3, refused_token, bad_start, 106,
     "reading the vector (value 2)"},
    // The first piece of a cut token, refused for what it holds: the cut is
    // not its fault, and only a note names it.
    {"long_token_first_piece", "1 1\n" + std::string(70, '1') + "\n", 2, 1, refused_token,
     too_many_digits, 106, "round it to fewer digits"},
    // Refused only because the number goes on past the reader's limit.
    {"long_token_cut_in_exponent", "1 1\n" + std::string(62, '0') + "1E5\n", 2, 1, cut_token,
     decimal_comma, 106, "is not a number; it is the first 64 bytes of a longer token"},
    {"long_token_rest", "1 1\n" + std::string(64, '0') + "x\n", 2, 65, cut_token, decimal_comma,
     106, "of more than 64 bytes that begins at 2:1"},
    {"long_token_third_piece", "1 2\n" + std::string(128, '0') + "x\n", 2, 129, cut_token,
     decimal_comma, 106, "of more than 64 bytes that begins at 2:1"},
    {"long_header_token_rest", std::string(32, '0') + "x 1\n", 1, 33, cut_token, decimal_comma, 106,
     "of more than 32 bytes that begins at 1:1"},
    {"after_300_lines", "1 1\n" + std::string(300, '\n') + "  abc\n", 302, 3, refused_token,
     bad_start, 106, "\"abc\""},
    {"after_1000_spaces", "1 1 " + std::string(1000, ' ') + "abc", 1, 1005, refused_token,
     bad_start, 106, "\"abc\""},
    {"row_sum_overflow", "2 2\n1 1\n1e38 1E38\n", 3, 6, row_sum_overflow, decimal_comma, 205,
     "the sum of row 2 overflows when its value in column 2, 1.0000000000E+38, is added to "
     "the sum so far, 1.0000000000E+38"},
    {"row_sum_overflow_late",
     "2 9\n0 0 0 0 0 0 0 0 0\n1e38 1e37 1e37 1e37 1e37 1e37 1e37 1e37 1e37\n", 3, 41,
     row_sum_overflow, decimal_comma, 205, "adding up row 2 (column 9)"},
    {"total_overflow", "4 1\n0\n1.5e38\n0\n1.5e38\n1\n", 5, 1, total_overflow, decimal_comma, 205,
     "when the sum of row 4, 1.5000000000E+38, is added to the total so far, 1.5000000000E+38"},
    // A row's negative value drops its sum, and odd rows add nothing: the
    // overflow is the fourth row's, at its second value.
    {"row_sum_overflow_after_dropped_row",
     "5 2\n1e38 1e38\n1e38 -1\n0 0\n1e38 1e38\n1e38 1e38\n0 0\n", 5, 6, row_sum_overflow,
     decimal_comma, 205,
     "the sum of row 4 overflows when its value in column 2, 1.0000000000E+38, is added to "
     "the sum so far, 1.0000000000E+38 (the largest number the report holds is about "
     "1.7E+38); the report stops here with run-time error 205 at 0000:00D2, adding up row 4 "
     "(column 2)"},
    // Unlike values, so that each is named for what it is: the value added,
    // the sum so far.
    {"row_sum_overflow_unlike_values", "2 2\n1 1\n1.5e38 1e38\n", 3, 8, row_sum_overflow,
     decimal_comma, 205,
     "the sum of row 2 overflows when its value in column 2, 1.0000000000E+38, is added to "
     "the sum so far, 1.5000000000E+38"},
    // Row 4's negative value drops the sum it had: the total overflows at
    // row 6, not before.
    {"total_overflow_after_dropped_row", "6 2\n0 0\n1.5e38 0\n0 0\n1e38 -1\n0 0\n1e38 0\n", 7, 1,
     total_overflow, decimal_comma, 205,
     "the total of the even rows overflows when the sum of row 6, 1.0000000000E+38, is added to "
     "the total so far, 1.5000000000E+38 (the largest number the report holds is about "
     "1.7E+38); the report stops here with run-time error 205 at 0000:00E9, adding the sum of "
     "row 6 to the total"},
    // A mark of an encoding is one only at the start of the file.
    {"byte_order_mark_later",
     "1 1\n\xEF\xBB\xBF"
     "5\n",
     2, 1, refused_token, not_ascii, 106, "its byte EF is not plain ASCII"},
    {"utf16_mark_later", "1 1\n5 \xFF\xFE\n", 2, 3, refused_token, not_ascii, 106,
     "its byte FF is not plain ASCII"},
    // The column of a token on a line longer than the check's window, after
    // an earlier line that has left it.
    {"long_line_after_a_line", "1 1\n" + std::string(1000, ' ') + "abc\n", 2, 1001, refused_token,
     bad_start, 106, "\"abc\" is not a number"},
    {"long_line_after_a_long_line",
     "1 1" + std::string(300, ' ') + "\n" + std::string(300, ' ') + "x\n", 2, 301, refused_token,
     bad_start, 106, "(row 1, column 1)"},
    // Where the matrix ends and the vector begins.
    {"last_matrix_value", "1 2\n1 x\n", 2, 3, refused_token, bad_start, 106,
     "reading a matrix value (row 1, column 2)"},
    {"first_vector_value", "1 2\n1 2\nx 7\n", 3, 1, refused_token, bad_start, 106,
     "reading the vector (value 1)"},
    // A "$" or a sign with no digits after it in the header.
    {"header_dollar_alone", "$ 2\n", 1, 1, refused_token, dollar_alone, 106,
     "\"$\" is not a whole number: a \"$\" needs hexadecimal digits after it; the report "
     "stops here"},
    {"header_dollar_not_hex", "2 -$G\n", 1, 3, refused_token, dollar_alone, 106,
     "\"-$G\" is not a whole number: a \"$\" needs hexadecimal digits after it"},
    {"header_sign_alone", "+ 2\n", 1, 1, refused_token, sign_alone, 106,
     "\"+\" is not a whole number: a sign needs digits after it"},
    // The digit limit, named as such: the value itself is small.
    {"pi_to_50_digits", "1 1\n3.1415926535897932384626433832795028841971693993751\n", 2, 1,
     refused_token, too_many_digits, 106,
     "the report reads all the digits of a number, before and after the point, as one whole "
     "number, which must stay below about 1.7E+38 (38 digits always fit); round it to fewer "
     "digits"},
    {"one_and_a_half_and_38_zeros", "1 1\n1.5" + std::string(38, '0') + "\n", 2, 1, refused_token,
     too_many_digits, 106, "round it to fewer digits"},
    {"thirty_nine_digits_that_fit", "1 1\n1" + std::string(38, '0') + "x\n", 2, 1, refused_token,
     stops_early, 106, "000\" is followed by \"x\""},
    {"scale_below", "1 1\n." + std::string(50, '0') + "1E-30\n", 2, 1, refused_token, scale, 106,
     ": its point and exponent together scale its digits by 10 to the power -81, and the "
     "report scales them by no less than -74 and no more than 38; use fewer digits after the "
     "point or another exponent"},
    // The bounds of the real reader: one power of ten below the least, an
    // exponent that a value cannot take, one past the exponent's bound.
    {"power_below_the_least", "1 1\n0.000000000001E-63\n", 2, 1, refused_token, scale, 106,
     "\"0.000000000001E-63\" is not a number: its point and exponent together scale its digits "
     "by 10 to the power -75, and the report scales them by no less than -74 and no more than "
     "38; use fewer digits after the point or another exponent; the report stops here"},
    {"value_at_the_exponent_bound", "1 1\n1E63\n", 2, 1, refused_token, real_range, 106,
     "\"1E63\" is not a number: its value lies beyond the report's numbers, whose largest is "
     "about 1.7E+38; the report stops here"},
    {"exponent_past_its_bound", "1 1\n1E-64\n", 2, 1, refused_token, exponent, 106,
     "\"1E-64\" is not a number: the exponent after \"E\" must be a whole number from -63 to "
     "63; the report stops here"},
    {"scale_of_zero_above", "1 1\n0E39\n", 2, 1, refused_token, scale, 106,
     "by 10 to the power 39"},
    {"real_beyond_by_exponent", "1 1\n1E39\n", 2, 1, refused_token, real_range, 106,
     "\"1E39\" is not a number: its value lies beyond the report's numbers, whose largest is "
     "about 1.7E+38"},
    // Encodings the report cannot read.
    {"utf16_little_endian",
     std::string("\xFF\xFE"
                 "2\0 \0"
                 "2\0\n\0",
                 10),
     1, 1, utf16, decimal_comma, 106,
     "the file is in UTF-16 (it starts with the bytes FF FE), and the report reads one byte "
     "per character, so its first number reads as \"\\xFF\\xFE2\"; save the file as plain "
     "ASCII text; the report stops here with run-time error 106 at 0000:005F, reading the "
     "header (the number of rows)"},
    {"utf16_big_endian",
     std::string("\xFE\xFF\0"
                 "2\0 \0"
                 "2",
                 8),
     1, 1, utf16, decimal_comma, 106, "(it starts with the bytes FE FF)"},
    {"byte_order_mark_words",
     "\xEF\xBB\xBF"
     "1 1\n2\n",
     1, 1, byte_order_mark, decimal_comma, 106,
     "the file starts with a byte-order mark (the bytes EF BB BF, which some editors write "
     "first), which the report reads as part of the first number, \"\\xEF\\xBB\\xBF1\"; save "
     "the file without the mark; the report stops here"},
    {"no_break_space_named",
     "1 2\n1\xC2\xA0"
     "5 1\n",
     2, 1, refused_token, not_ascii, 106,
     "\"1\\xC2\\xA05\" is not a number: it holds a no-break space (the bytes C2 A0), where the "
     "report reads plain ASCII; write a plain space instead"},
    {"other_byte_above_127", "1 1\n\xD0\x9F\n", 2, 1, refused_token, not_ascii, 106,
     "\"\\xD0\\x9F\" is not a number: its byte D0 is not plain ASCII; a number is written with "
     "digits, \"+\", \"-\", \".\" and \"E\" or \"e\" alone"},
    // Blanks separate values; other separators are named.
    {"semicolons", "1 3\n1;;3\n", 2, 1, refused_token, stops_early, 106,
     "\"1;;3\" is not a number: \"1\" is followed by \";;3\" (values are separated by blanks, "
     "such as spaces or line ends, not by \";\")"},
    {"commas_between_values", "1 3\n1,2,3\n", 2, 1, refused_token, separator, 106,
     "\"1,2,3\" is not a number (values are separated by blanks, such as spaces or line ends, "
     "not by \",\")"},
    {"comma_then_letter", "1 1\n1,x\n", 2, 1, refused_token, separator, 106,
     "(values are separated by blanks, such as spaces or line ends, not by \",\")"},
    {"semicolon_first", "1 2\n1 ;5\n", 2, 3, refused_token, bad_start, 106,
     "begins with a digit or \".\", after an optional sign (values are separated by blanks"},
    {"header_semicolon", "2;2\n", 1, 1, refused_token, stops_early, 106,
     "\"2;2\" is not a whole number: \"2\" is followed by \";2\" (values are separated by "
     "blanks"},
    // Lines that end with a CR alone count as one line.
    {"carriage_returns_alone", "2 2\r1 2\r3 x\r", 1, 11, refused_token, bad_start, 106,
     "(row 2, column 2)"},
};

// GoogleTest finds this overload through the argument's namespace and prints the name instead of
// the raw bytes of the struct.
void PrintTo(const FailingInput& c, std::ostream* out) { *out << c.name; }

// How the input reaches the reader: in blocks of 128 bytes, or a few bytes
// at a time as from a pipe.
struct ReadChunk {
  const char* name;
  std::size_t bytes;  // 0: as the file gives them
};
// Small reads make a token, or a CR LF pair, straddle two reads. The expected position and words
// are the same for all three sizes, so line and column must not depend on where a read ends.
constexpr ReadChunk read_chunks[] = {{"whole_blocks", 0}, {"one_byte", 1}, {"seven_bytes", 7}};
void PrintTo(const ReadChunk& c, std::ostream* out) { *out << c.name; }

// The run-time error report the report itself ends with on `input`.
std::string report_line(std::string_view input) {
  // Runs the report on the same memory host, so what is needed from a check must be copied out
  // before this call; CheckRun holds its own strings. The last match is taken because the report's
  // other output comes before it. An empty result means that the report completed.
  const MemoryRun report = run_in_memory(input, false);
  const std::size_t at = report.standard_output.rfind("Runtime error ");
  return at == std::string::npos ? std::string() : report.standard_output.substr(at);
}

// "error 106 at 0000:00BB" from "Runtime error 106 at 0000:00BB.\r\n".
std::string code_and_address(const std::string& report) {
  // Skips the 14 characters of "Runtime error " and takes 3 for the code, 4 for " at " and 9 for
  // the address. This fits three-digit codes only; a shorter code would pull in the full stop.
  // substr throws when the text is shorter than 14 characters.
  return "error " + report.substr(14, 3 + 4 + 9);
}

class FailingInputs : public ::testing::TestWithParam<std::tuple<FailingInput, ReadChunk>> {};

// Runs the check first and compares it with the table, then runs the report on the same input and
// compares the check with that, so a wrong row in the table cannot hide a disagreement between the
// two.
TEST_P(FailingInputs, NameWhereAndWhyTheReportStops) {
  const auto& [c, chunk] = GetParam();
  // The read size is set in the prepare step because check_in_memory resets the host first. It is
  // captured by value under a name of its own.
  const CheckRun check = check_in_memory(
      c.input, [bytes = chunk.bytes](MemoryHost& memory) { memory.set_read_chunk(bytes); });
  const std::string line = first_line(check.standard_output);

  EXPECT_EQ(check.status, c.code) << line;
  EXPECT_EQ(check.verdict.finding, c.finding) << line;
  if (c.finding == refused_token) {
    EXPECT_EQ(check.verdict.token_fault, c.fault) << line;
  }
  // Stops the test here, since a position is only worth comparing when the verdict says it has
  // one.
  ASSERT_TRUE(check.verdict.has_position) << line;
  EXPECT_EQ(check.verdict.at.line, c.line) << line;
  EXPECT_EQ(check.verdict.at.column, c.column) << line;
  EXPECT_TRUE(line.starts_with("ishodnii.txt:" + std::to_string(c.line) + ":" +
                               std::to_string(c.column) + ": "))
      << line;
  EXPECT_NE(line.find(c.words), std::string::npos) << line;

  const std::string report = report_line(c.input);
  // Must stop the test: code_and_address below would throw on an empty string.
  ASSERT_FALSE(report.empty()) << "the report itself completes";
  EXPECT_EQ(report.substr(14, 3), std::to_string(c.code));
  // The address has to match as well as the code, so stopping with the right error at another
  // check point also fails.
  EXPECT_NE(line.find(code_and_address(report)), std::string::npos) << line << "\n" << report;
}

INSTANTIATE_TEST_SUITE_P(Inputs, FailingInputs,
                         ::testing::Combine(::testing::ValuesIn(failing_inputs),
                                            ::testing::ValuesIn(read_chunks)),
                         case_name);

// A missing input file, and one that the host may not open.
TEST(CheckOpening, MissingFileHasNoPosition) {
  // nullopt adds no file at all, unlike an empty input, which is an existing file of 0 bytes that
  // can be opened.
  const CheckRun check = check_in_memory(std::nullopt);
  EXPECT_EQ(check.status, 2);
  EXPECT_EQ(check.verdict.finding, no_file);
  EXPECT_FALSE(check.verdict.has_position);
  EXPECT_EQ(check.standard_output,
            "ishodnii.txt: there is no such file (its name is matched in any case); the report "
            "stops here with run-time error 2 at 0000:0031, opening the input file\n");
}

TEST(CheckOpening, RefusedOpenNamesTheCode) {
  const std::string_view input = "1 1\n1\n1\n";
  // A trial run whose result is dropped; only the host's record of calls is wanted, to learn the
  // number of the call that opens the input.
  check_in_memory(input);
  std::uint32_t open = 1;
  while (test_memory_host().record(open).call != HostCall::open_read) ++open;
  // The same input leads to the same calls up to the open, so the number found above still points
  // at it. The failure is set in the prepare step, after the reset and before the check makes its
  // first call.
  const CheckRun check = check_in_memory(
      input, [&](MemoryHost& memory) { memory.fail_call(open, HostError::access_denied); });
  EXPECT_EQ(check.status, 5);
  EXPECT_EQ(check.verdict.finding, open_refused);
  EXPECT_NE(check.standard_output.find("reading this file is not allowed"), std::string::npos)
      << check.standard_output;
}

// A read that the host refuses: where the bytes read so far end, and what
// the report was reading; a device's fault said as such.
struct RefusedRead {
  const char* name;
  HostError error;
  const char* line;
};

const RefusedRead refused_reads[] = {
    {"device_fault", HostError::device_io_error,
     "ishodnii.txt:1:1: reading the file fails here (a device fault); the report stops here "
     "with run-time error 162 at 0000:005F, reading the header\n"},
    {"access_denied", HostError::access_denied,
     "ishodnii.txt:1:1: reading the file fails here; the report stops here with run-time error "
     "5 at 0000:005F, reading the header\n"},
};

void PrintTo(const RefusedRead& c, std::ostream* out) { *out << c.name; }

class CheckRefusedRead : public ::testing::TestWithParam<RefusedRead> {};

TEST_P(CheckRefusedRead, NamesWhereTheBytesEnd) {
  const RefusedRead& c = GetParam();
  const std::string_view input = "1 1\n1\n1\n";
  check_in_memory(input);
  std::uint32_t first_read = 1;
  while (test_memory_host().record(first_read).call != HostCall::read) ++first_read;
  const CheckRun check =
      check_in_memory(input, [&](MemoryHost& memory) { memory.fail_call(first_read, c.error); });
  EXPECT_EQ(check.verdict.finding, read_refused);
  EXPECT_EQ(check.standard_output, c.line);

  // The report, its first read refused the same way, ends with the same
  // code and check point.
  run_in_memory(input, false);
  std::uint32_t report_read = 1;
  while (test_memory_host().record(report_read).call != HostCall::read) ++report_read;
  const MemoryRun report = run_in_memory(
      input, false, [&](MemoryHost& memory) { memory.fail_call(report_read, c.error); });
  EXPECT_EQ(check.status, report.status);
  const std::size_t at = report.standard_output.rfind("Runtime error ");
  ASSERT_NE(at, std::string::npos);
  // "Runtime error NNN at SSSS:OOOO.": the check point.
  EXPECT_NE(check.standard_output.find(" at " + report.standard_output.substr(at + 21, 9) + ","),
            std::string::npos)
      << report.standard_output;
}

INSTANTIATE_TEST_SUITE_P(Errors, CheckRefusedRead, ::testing::ValuesIn(refused_reads), case_name);

// Every golden report: the check ends as the report does, and a report
// that completes is said to complete, in one line.
class CheckGolden : public ::testing::TestWithParam<std::string> {};

// The golden files give only input and status, so a failing case takes its code and address from a
// fresh run of the report; the position the check names is not compared here.
TEST_P(CheckGolden, EndsAsTheReport) {
  const GoldenReport golden = golden_report(GetParam());
  const CheckRun check = check_in_memory(golden.input);
  EXPECT_EQ(check.status, golden.status);
  const std::string line = first_line(check.standard_output);
  if (golden.status == 0) {
    // Status 0 covers two endings: a report written in full, and one that writes only the line
    // about a matrix that is too large.
    EXPECT_TRUE(check.verdict.finding == completes || check.verdict.finding == too_large) << line;
    EXPECT_EQ(line.find("stops"), std::string::npos) << line;
  } else {
    const std::string report = report_line(golden.input);
    EXPECT_NE(line.find(code_and_address(report)), std::string::npos) << line << "\n" << report;
  }
}

INSTANTIATE_TEST_SUITE_P(Reports, CheckGolden, ::testing::ValuesIn(golden_cases()), case_name);

}  // namespace
