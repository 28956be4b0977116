// The check's text: quoted bytes, counts, and lines that do not fit.
#include <gtest/gtest.h>

#include <string>

#include "check/check_text.h"

namespace {

CheckText text;

TEST(CheckText, QuotesEveryByteSoThatTheLineStaysOne) {
  text.clear();
  text.put_quoted(std::string("a\"b\\c d\n\x7F\xFF\0!", 12));
  EXPECT_EQ(text.view(), "\"a\\\"b\\\\c\\x20d\\x0A\\x7F\\xFF\\x00!\"");
}

TEST(CheckText, CountsOneAndMany) {
  text.clear();
  for (const int n : {0, 1, 2, -1}) {
    text.put_count(n, " value", " values");
    text.put(';');
  }
  EXPECT_EQ(text.view(), "0 values;1 value;2 values;-1 values;");
}

TEST(CheckText, NumbersPositionsAndAddresses) {
  text.clear();
  text.put_number(-9223372036854775807 - 1);
  text.put(' ');
  text.put_position({20000000, 1});
  text.put(' ');
  text.put_address({0x0A1B, 0x00BB});
  text.put(' ');
  text.put_hex_byte(0x0F);
  EXPECT_EQ(text.view(), "-9223372036854775808 20000000:1 0A1B:00BB 0F");
}

// A line that does not fit is left out whole, and nothing after it goes:
// the lines before it stay as they were.
TEST(CheckText, ALineThatDoesNotFitIsLeftOut) {
  text.clear();
  text.put("first line");
  text.put("\nsecond ");
  text.put(std::string(CheckText::capacity, 'x'));
  text.put(" more");
  text.put('\n');
  EXPECT_EQ(text.view(), "first line\n");
  text.clear();
  text.put(std::string(CheckText::capacity - 1, 'y'));
  text.put('\n');
  EXPECT_EQ(text.view().size(), CheckText::capacity) << "a text that fits exactly goes whole";
}

}  // namespace
