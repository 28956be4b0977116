#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/textio/stream_fixture.h"
#include "textio/integer_text.h"
#include "textio/text_stream.h"
#include "textio/token_read.h"

namespace {

// ---- Integer syntax --------------------------------------------------------

struct IntegerCase {
  const char* token;
  bool valid;
  std::int32_t value;
};

void PrintTo(const IntegerCase& c, std::ostream* out) { *out << '"' << c.token << '"'; }

// Hexadecimal tokens cover all 32-bit patterns, so $FFFFFFFF is -1, while decimal ones must fit
// the signed range and 2147483648 fails. Negating $80000000 gives the same pattern again, hence
// INT32_MIN. Leading zeros do not count towards overflow, however many there are. In invalid rows
// the value is a filler that the test does not compare.
constexpr std::array integer_cases = {
    IntegerCase{"+7", true, 7},
    IntegerCase{"-7", true, -7},
    IntegerCase{"-0", true, 0},
    IntegerCase{"007", true, 7},
    IntegerCase{"$1F", true, 31},
    IntegerCase{"$1f", true, 31},
    IntegerCase{"-$10", true, -16},
    IntegerCase{"$0", true, 0},
    IntegerCase{"$FFFFFFFF", true, -1},
    IntegerCase{"$80000000", true, INT32_MIN},
    IntegerCase{"-$80000000", true, INT32_MIN},
    IntegerCase{"2147483647", true, INT32_MAX},
    IntegerCase{"-2147483648", true, INT32_MIN},
    IntegerCase{"00000000000000000000000000000042", true, 42},
    IntegerCase{"+", false, 0},
    IntegerCase{"-", false, 0},
    IntegerCase{"$", false, 0},
    IntegerCase{"-$", false, 0},
    IntegerCase{"2147483648", false, 0},
    IntegerCase{"-2147483649", false, 0},
    IntegerCase{"$100000000", false, 0},
    IntegerCase{"4294967296", false, 0},
    IntegerCase{"12x", false, 0},
    IntegerCase{"$G", false, 0},
    IntegerCase{"++1", false, 0},
    IntegerCase{"1+", false, 0},
    IntegerCase{"3,2", false, 0},
    IntegerCase{"3.0", false, 0},
    IntegerCase{"1e1", false, 0},
    IntegerCase{"1A", false, 0},
};

class IntegerSyntax : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerSyntax, ParsesWholeTokenOrFails) {
  const IntegerCase& c = GetParam();
  const std::optional<std::int32_t> value = parse_integer(c.token);
  ASSERT_EQ(value.has_value(), c.valid);
  if (c.valid) {
    EXPECT_EQ(*value, c.value);
  }
}

// Tokens such as "$1F" are no test names: these cases keep GoogleTest's numbers.
INSTANTIATE_TEST_SUITE_P(Tokens, IntegerSyntax, ::testing::ValuesIn(integer_cases));

// ---- Tokens from a file ------------------------------------------------------

struct TokenCase {
  const char* name;
  // A std::string, because an input may contain zero bytes, at which a plain C string would end.
  std::string input;
  std::vector<std::int32_t> reads;  // successive read_integer results
  std::uint16_t status;             // io_status after the last read
};

// Must stay above token_cases: objects of one file that are initialised at run time are built in
// the order of their definitions, and the table uses this one.
const std::string zeros_32(32, '0');

// Control bytes and spaces separate tokens, while a comma or a high byte belongs to one and spoils
// the number. Some literals are split after a hex escape, since "\x1a9" would be read as a single
// escape; the length 9 keeps the leading zero byte. In token_across_blocks 126 spaces put "12" at
// the end of the first block and "34" at the start of the second.
const std::array token_cases = {
    TokenCase{"tab_and_crlf", "3\t2\r\n", {3, 2, 0}, 0},
    TokenCase{"control_bytes_separate",
              std::string("\0\x01"
                          "4\x1f\x7"
                          " 5\x0b\x0c",
                          9),
              {4, 5, 0},
              0},
    TokenCase{"comma_joins", "3,2", {0}, 106},
    TokenCase{"end_of_data_byte",
              "5 7\x1a"
              "9",
              {5, 7, 0, 0},
              0},
    TokenCase{"end_of_data_after_token", "12\x1a", {12, 0}, 0},
    // At the 32-byte limit the digit is the token's last byte; one byte
    // longer it begins the next token.
    TokenCase{"thirty_two_byte_token", zeros_32.substr(1) + "5", {5, 0}, 0},
    TokenCase{"thirty_three_byte_token", zeros_32 + "5", {0, 5}, 0},
    TokenCase{"empty_file", "", {0, 0}, 0},
    TokenCase{"whitespace_only", " \r\n\t  ", {0, 0}, 0},
    TokenCase{"no_line_end_at_end", "10 -20", {10, -20, 0}, 0},
    TokenCase{"high_bytes_are_token_bytes", "7\xff 8", {0}, 106},
    TokenCase{"code_stops_reading", "x 5", {0, 0}, 106},
    // A token that straddles the 128-byte blocks is still one token.
    TokenCase{"token_across_blocks", std::string(126, ' ') + "1234 5", {1234, 5}, 0},
};

class TokenRead : public StreamFixture, public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenRead, YieldsValuesInOrder) {
  const TokenCase& c = GetParam();
  open_input(c.input);
  std::vector<std::int32_t> got;
  for (std::size_t i = 0; i < c.reads.size(); ++i) got.push_back(read_integer(stream));
  EXPECT_EQ(got, c.reads);
  EXPECT_EQ(io_status, c.status);
}

INSTANTIATE_TEST_SUITE_P(Files, TokenRead, ::testing::ValuesIn(token_cases), case_name);

class TokenLimit : public StreamFixture, public ::testing::Test {};

TEST_F(TokenLimit, LongTokenIsCutAndRestBeginsNextToken) {
  open_input(std::string(70, 'a') + " b");
  // A token of 64 bytes fills the array with no room for a terminating zero, so its length comes
  // from the return value alone. The 70 letters arrive as 64 and then 6, and a return of 0 marks
  // the end of the data.
  char token[64];
  EXPECT_EQ(read_token(stream, token, 64), 64u);
  EXPECT_EQ(read_token(stream, token, 64), 6u);
  EXPECT_EQ(read_token(stream, token, 64), 1u);
  EXPECT_EQ(token[0], 'b');
  EXPECT_EQ(read_token(stream, token, 64), 0u);
  EXPECT_EQ(io_status, 0);
}

// A read that the host refuses in the middle of a token: a valid token
// gathered so far stands with the read's code; an invalid one gives 106.
class RefusedRead : public MemoryStreamFixture, public ::testing::Test {
 protected:
  void refuse_after_first_block(std::string_view bytes) {
    open_input(bytes);
    // Loading the block by hand makes the next host call the read of the second block, and that is
    // the one refused. `bytes` must therefore be longer than 128, with the token reaching up to
    // the end of the first block.
    refill_buffer(stream);  // the first block is in
    memory.fail_call(1, HostError::device_io_error);
  }
};

// 124 spaces and "1234" fill the first block exactly. The "5678" that would continue the token
// never arrives, so the value is 1234 and 162 is the code of the refused read.
TEST_F(RefusedRead, ValidTokenKeepsValueAndReadCode) {
  refuse_after_first_block(std::string(124, ' ') + "1234" + "5678");
  EXPECT_EQ(read_integer(stream), 1234);
  EXPECT_EQ(io_status, 162);
}

// Here 125 spaces and "1x5" fill the block. The cut token is no integer, so its 106 stands in
// place of the read's code.
TEST_F(RefusedRead, InvalidTokenGives106) {
  refuse_after_first_block(std::string(125, ' ') + "1x5" + "5678");
  EXPECT_EQ(read_integer(stream), 0);
  EXPECT_EQ(io_status, 106);
}

}  // namespace
