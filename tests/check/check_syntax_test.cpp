// The check's words for tokens the report refuses, against the report's
// own reader. Each boundary token here is made from the input's syntax
// (real6/input_syntax.h) and each expected phrase prints the same
// constants, so a change to one rule of the syntax moves the reader, the
// check's reason and these expectations together; where the check and the
// reader could part, the status and the words part. Then every reworded
// message, with its exact lines.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "check/check_tokens.h"
#include "real6/input_syntax.h"
#include "tests/check/check_memory_run.h"
#include "tests/support/case_name.h"
#include "tests/support/memory_run.h"
#include "textio/integer_text.h"
#include "textio/real_field.h"

namespace {

// Takes long long so that negative bounds, and sums such as a limit plus one, print as plain
// decimal text that can be joined to the inputs and phrases.
std::string number(long long value) { return std::to_string(value); }

// The digits after the point that, with the most negative exponent, give
// the least power of ten.
const std::string least_power_digits =
    std::string(static_cast<std::size_t>(-least_power - largest_exponent - 1), '0') + "1";

// The texts are std::string because they are put together from the syntax constants when the
// program starts; the digits they use are defined above them in this file, and so are ready first.
struct BoundaryCase {
  std::string name;
  std::string input;
  // A single value for both, since the check must end with the status the report would end with.
  int status;         // of the report and of the check
  std::string words;  // a phrase the check's first line must hold
};

// Most limits come as a pair, one input at the limit and one just past it. With d digits after the
// point and exponent -largest_exponent, the power is -largest_exponent - d; the d chosen above
// makes that least_power, and one more zero makes it one less. The greatest power is tried on
// zero, whose value stays zero whatever the power. A token past its limit starts with a full piece
// of zeros, which reads as 0, so the x left over is what gets refused. A blank between 5 and 6
// gives two values; the next byte up joins them into one bad token.
const BoundaryCase boundary_cases[] = {
    {"exponent_at_its_bound", "1 1\n1E-" + number(largest_exponent) + "\n5\n", 0,
     "the report completes"},
    {"exponent_past_its_bound", "1 1\n1E-" + number(largest_exponent + 1) + "\n", 106,
     "the exponent after \"E\" must be a whole number from " + number(-largest_exponent) + " to " +
         number(largest_exponent) + ";"},
    {"least_power", "1 1\n0." + least_power_digits + "E-" + number(largest_exponent) + "\n5\n", 0,
     "the report completes"},
    {"below_the_least_power",
     "1 1\n0.0" + least_power_digits + "E-" + number(largest_exponent) + "\n", 106,
     "by 10 to the power " + number(least_power - 1) + ", and the report scales them by no less " +
         "than " + number(least_power) + " and no more than " + number(greatest_power) + ";"},
    {"greatest_power_of_zero", "1 1\n0E" + number(greatest_power) + "\n5\n", 0,
     "the report completes"},
    {"above_the_greatest_power_of_zero", "1 1\n0E" + number(greatest_power + 1) + "\n", 106,
     "by 10 to the power " + number(greatest_power + 1) + ","},
    {"real_token_at_its_limit", "1 1\n" + std::string(real_token_limit - 1, '0') + "5\n5\n", 0,
     "the report completes"},
    {"real_token_past_its_limit", "1 1\n" + std::string(real_token_limit, '0') + "x\n", 106,
     "of more than " + number(real_token_limit) + " bytes"},
    {"integer_token_at_its_limit", std::string(integer_token_limit - 1, '0') + "1 1\n5\n5\n", 0,
     "the report completes"},
    {"integer_token_past_its_limit", std::string(integer_token_limit, '0') + "x 1\n", 106,
     "of more than " + number(integer_token_limit) + " bytes"},
    {"size_at_its_limit", number(matrix_size_limit) + " 0\n", 0, "the report completes"},
    {"size_past_its_limit", number(matrix_size_limit + 1) + " 1\n", 0,
     "takes at most " + number(matrix_size_limit) + " rows and " + number(matrix_size_limit) +
         " columns"},
    {"highest_blank", "1 1\n5" + std::string(1, static_cast<char>(highest_blank_byte)) + "6\n", 0,
     "the report completes"},
    {"lowest_token_byte",
     "1 1\n5" + std::string(1, static_cast<char>(highest_blank_byte + 1)) + "6\n", 106,
     "is not a number"},
    {"end_of_data", "1 1\n5" + std::string(1, static_cast<char>(end_of_data_byte)) + "6\n", 0,
     "the last of them lies past the end of the data"},
};

// Without this, a failure would print the input's bytes, among them control bytes and long runs of
// zeros.
void PrintTo(const BoundaryCase& c, std::ostream* out) { *out << c.name; }

class SyntaxBoundaries : public ::testing::TestWithParam<BoundaryCase> {};

// The report runs first and the check second on an input given anew, as check_in_memory resets the
// memory host before it adds the file.
TEST_P(SyntaxBoundaries, ReaderAndCheckMoveTogether) {
  const BoundaryCase& c = GetParam();
  // Ties the table to the reader itself: if the report's status moved and the check's did not, one
  // of the two comparisons would fail.
  EXPECT_EQ(run_in_memory(c.input, false).status, c.status);
  const CheckRun check = check_in_memory(c.input);
  EXPECT_EQ(check.status, c.status);
  // Only the first line is searched, because a note further down may name the same limit and would
  // hide a wrong diagnosis.
  const std::string line = first_line(check.standard_output);
  // A phrase is enough here, since the case is about the limit and the number printed for it; the
  // exact wording is compared further below.
  EXPECT_NE(line.find(c.words), std::string::npos) << line;
}

// Each row becomes a test of its own, so one boundary that moved does not hide the others.
INSTANTIATE_TEST_SUITE_P(Syntax, SyntaxBoundaries, ::testing::ValuesIn(boundary_cases), case_name);

// The check's reason is the reader's own answer: for each token, the
// refusal the check words is the one integer_token or real_token gives,
// and a token the reader takes has none.
struct ReasonCase {
  const char* name;
  const char* token;
  // True reads the token as a whole number, as in the header; false reads it as a real, as in the
  // matrix and the vector. The same text can be taken by one and refused by the other: 2.5 is
  // refused only as a whole number.
  bool whole;
  // The check's own name for the fault, which is compared apart from the reader's rule.
  TokenFault fault;
};

// Each element names its type so that std::array can deduce both type and length. 2147483648 is 2
// to the power 31, one more than a signed 32-bit integer holds. In "1,5" the reader stops at the
// comma, which is therefore the fault; in "x,5" it stops at the x, and the later comma goes
// unnamed.
constexpr std::array reason_cases = {
    ReasonCase{"dollar_alone", "$", true, TokenFault::dollar_alone},
    ReasonCase{"integer_too_large", "2147483648", true, TokenFault::integer_range},
    ReasonCase{"real_in_header", "2.5", true, TokenFault::not_whole},
    ReasonCase{"sign_alone", "-", false, TokenFault::sign_alone},
    ReasonCase{"letter_first", "e5", false, TokenFault::bad_start},
    ReasonCase{"exponent_missing", "1e", false, TokenFault::exponent},
    ReasonCase{"forty_digits", "1111111111222222222233333333334444444444", false,
               TokenFault::too_many_digits},
    ReasonCase{"beyond_the_reals", "2E38", false, TokenFault::real_range},
    ReasonCase{"trailing_letter", "12x", false, TokenFault::stops_early},
    // A comma is named where the reader stops, and only there.
    ReasonCase{"comma_where_the_reader_stops", "1,5", false, TokenFault::decimal_comma},
    ReasonCase{"comma_after_the_stop", "x,5", false, TokenFault::bad_start},
};

// These cases call the token functions directly, with no host, file or command line between.
class CheckReason : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(CheckReason, IsTheReadersOwn) {
  const ReasonCase& c = GetParam();
  // The reader is asked through the function that matches the flag; the other one could refuse the
  // token under a different rule or at a different place.
  const SyntaxRefusal reader =
      c.whole ? integer_token(c.token).refusal : real_token(c.token).refusal;
  const SyntaxRefusal check = refusal_of(c.token, c.whole);
  // Without this, a token that both sides take would pass the next comparison with two equal
  // values of none and prove nothing.
  EXPECT_NE(reader.rule, SyntaxRule::none);
  EXPECT_EQ(check.rule, reader.rule);
  // The place matters as much as the rule, since the words quote what the reader took and what
  // follows it.
  EXPECT_EQ(check.at, reader.at);
  EXPECT_EQ(explain_refused_token(c.token, c.whole).fault, c.fault);
  // The counterpart: 5 is valid both as a whole number and as a real, so a check that refused
  // everything would fail here.
  EXPECT_EQ(refusal_of("5", c.whole).rule, SyntaxRule::none);
}

INSTANTIATE_TEST_SUITE_P(Tokens, CheckReason, ::testing::ValuesIn(reason_cases), case_name);

// The reworded messages, each with its exact lines: what to write instead,
// the cut named with the piece's own fault, a UTF-16 line end, a header
// with a size below zero.
struct ExactCase {
  const char* name;
  // A std::string because one input holds zero bytes, at which a plain character pointer would
  // seem to end. That input gives its length, 12, and its literal is split after FE so that the
  // digit 1 is not read as part of the hexadecimal escape. Its CR is the ninth byte, hence the
  // note at 1:9.
  std::string input;
  // The check's entire standard output, notes included, in the order printed.
  std::string lines;
};

// A fixed 64, like the figure written out in the expected lines, so a changed token limit makes
// these cases fail while the boundary cases above move with it.
const std::string zeros_64(64, '0');

// In cut_and_decimal_comma the zeros fill columns 1 to 64 and read as the one matrix value; the
// rest, "1,5", begins at column 65 and is taken for the vector's value. In cut_alone, 62 zeros and
// "1E" make up the 64 bytes, so the exponent's 5 falls outside the piece. The prefix 0x has two
// remedies: the matrix needs decimal digits, so 16, while the header takes hexadecimal after a
// dollar sign, so $10. With -3 rows the vector still takes two values, and the third, at 2:5, is
// left over.
const ExactCase exact_cases[] = {
    {"cut_and_decimal_comma", "1 1\n" + zeros_64 + "1,5\n",
     "ishodnii.txt:2:65: \"1,5\" is not a number (a decimal point is \".\"); it is also what is "
     "left of a token of more than 64 bytes that begins at 2:1, which the report reads in pieces "
     "of that size; write the number in at most 64 bytes; the report stops here with run-time "
     "error 106 at 0000:018A, reading the vector (value 1)\n"},
    {"cut_alone", "1 1\n" + std::string(62, '0') + "1E5\n",
     "ishodnii.txt:2:1: \"" + std::string(62, '0') +
         "1E\" is not a number; it is the first 64 bytes of a longer token, and the report reads "
         "no more than that as one number; write the number in at most 64 bytes; the report "
         "stops here with run-time error 106 at 0000:00BB, reading a matrix value (row 1, "
         "column 1)\n"},
    {"fortran_exponent", "1 1\n1.0d0\n",
     "ishodnii.txt:2:1: \"1.0d0\" is not a number: \"1.0\" is followed by \"d0\"; the power of "
     "ten is written after \"E\" or \"e\": write \"1.0E0\" instead; the report stops here with "
     "run-time error 106 at 0000:00BB, reading a matrix value (row 1, column 1)\n"},
    {"hex_prefix_in_the_matrix", "1 1\n0x10\n",
     "ishodnii.txt:2:1: \"0x10\" is not a number: \"0\" is followed by \"x10\"; a value of the "
     "matrix or the vector is written in decimal digits: write \"16\" instead; the report stops "
     "here with run-time error 106 at 0000:00BB, reading a matrix value (row 1, column 1)\n"},
    {"hex_prefix_in_the_header", "0x10 1\n",
     "ishodnii.txt:1:1: \"0x10\" is not a whole number: \"0\" is followed by \"x10\"; a "
     "hexadecimal number is written after \"$\": write \"$10\" instead; the report stops here "
     "with run-time error 106 at 0000:005F, reading the header (the number of rows)\n"},
    {"fraction", "1 1\n1/2\n",
     "ishodnii.txt:2:1: \"1/2\" is not a number: \"1\" is followed by \"/2\"; a fraction is "
     "written as its decimal value: write \"0.5\" instead; the report stops here with run-time "
     "error 106 at 0000:00BB, reading a matrix value (row 1, column 1)\n"},
    {"doubled_point", "1 1\n1..5\n",
     "ishodnii.txt:2:1: \"1..5\" is not a number: \"1.\" is followed by \".5\"; a number holds "
     "one \".\": write \"1.5\" instead; the report stops here with run-time error 106 at "
     "0000:00BB, reading a matrix value (row 1, column 1)\n"},
    {"utf16_with_crlf",
     std::string("\xFF\xFE"
                 "1\0 \0x\0\r\0\n\0",
                 12),
     "ishodnii.txt:1:1: the file is in UTF-16 (it starts with the bytes FF FE), and the report "
     "reads one byte per character, so its first number reads as \"\\xFF\\xFE1\"; save the file "
     "as plain ASCII text; the report stops here with run-time error 106 at 0000:005F, reading "
     "the header (the number of rows)\n"
     "ishodnii.txt:1:9: note: this line ends with a line end of UTF-16 (the bytes CR and LF, "
     "each beside a zero byte), which the report reads as blanks; saved as plain ASCII text, the "
     "file has none of the zero bytes\n"},
    {"header_below_zero", "-3 2\n1 2 3\n",
     "ishodnii.txt: the report completes: no matrix (the header gives -3 rows and 2 columns), 0 "
     "matrix values and 2 vector values read; no column would be replaced; status 0\n"
     "ishodnii.txt:1:1: note: a header of -3 rows gives the matrix no row: the report reads no "
     "matrix value, only the 2 values of the vector, and sums and shows no row\n"
     "ishodnii.txt:2:5: note: 1 more value follows from here, which the report does not read; a "
     "header of -3 rows and 2 columns takes 0 matrix values and 2 vector values, so if the "
     "values left belong to the matrix or the vector, the header's numbers of rows and columns "
     "are wrong\n"},
    {"byte_above_127", "1 1\n\xD0\x9F\n",
     "ishodnii.txt:2:1: \"\\xD0\\x9F\" is not a number: its byte D0 is not plain ASCII; a number "
     "is written with digits, \"+\", \"-\", \".\" and \"E\" or \"e\" alone; the report stops "
     "here with run-time error 106 at 0000:00BB, reading a matrix value (row 1, column 1)\n"},
};

// Shows the name alone in a failure; the input and the lines are too long to be of use there.
void PrintTo(const ExactCase& c, std::ostream* out) { *out << c.name; }

class ReworkedMessages : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ReworkedMessages, SayWhatToWriteInstead) {
  const ExactCase& c = GetParam();
  // The status is not compared here, but the first line of each expected text states it, as a
  // run-time error or as status 0.
  EXPECT_EQ(check_in_memory(c.input).standard_output, c.lines);
}

// Any row added to the table is run without further change, as ValuesIn takes the array's length
// from its type.
INSTANTIATE_TEST_SUITE_P(Messages, ReworkedMessages, ::testing::ValuesIn(exact_cases), case_name);

}  // namespace
