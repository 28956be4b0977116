// The byte rules of the screen, on the in-memory grid.
#include "runtime/screen_driver.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string_view>

#include "tests/runtime/screen_text.h"
#include "tests/support/case_name.h"
#include "tests/support/memory_display.h"

using namespace std::string_literals;
using namespace std::string_view_literals;

namespace {

// One row of the table: the test hands over `setup`, clears again if asked, hands over `input`,
// and then compares the grid, cursor and bell count with the last four fields. The text fields are
// views of string literals, which live as long as the program, so the table can be constexpr.
struct ByteCase {
  const char* name;
  // Small grids such as 10 by 3 or 4 by 2 reach the wrap and the scroll within a few bytes.
  int width;
  int height;
  std::string_view setup;  // handed over first, right after the clear
  // When false, `input` goes on from wherever `setup` left the cursor: "abc" and then "def" give
  // "abcdef" with the cursor at column 7.
  bool clear_after_setup;
  std::string_view input;  // handed over last
  // Trailing blanks and blank bottom rows are cut off here, so "abc" and "abc\n" give the same
  // text; only `col` and `row` tell such cases apart.
  std::string_view rows;   // screen_text of the result
  // Counted from 1. A character in the last column wraps at once, so the cursor is then expected
  // at column 1 of the next row, not at width + 1.
  int col;
  int row;
  // A bell changes neither text nor cursor, so this count is its only trace: "a\ab\a" shows "ab"
  // and counts 2.
  int bells;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ByteCase. It makes a failure print the case's name instead of the struct's raw bytes.
void PrintTo(const ByteCase& c, std::ostream* out) { *out << c.name; }

// Example, "abcdefgh" on 4 by 2: "abcd" fills row 1 and wraps to row 2, "efgh" fills that and
// wraps on the bottom row, which scrolls "abcd" away. "efgh" is left on row 1 with the cursor at
// column 1, row 2. The array's size is deduced, so a new case needs only its own entry.
constexpr std::array byte_cases{
    ByteCase{"clear_blanks_and_homes", 10, 3, "abc\r\ndef\r\nghi", true, "", "", 1, 1, 0},
    ByteCase{"text_after_clear_stands_at_top_left", 80, 25, "junk\r\nmore junk", true,
             "Sliwkom bolwaja matritsa!!!!!\r\n", "Sliwkom bolwaja matritsa!!!!!", 1, 2, 0},
    ByteCase{"state_carries_across_hand_overs", 10, 3, "abc", false, "def", "abcdef", 7, 1, 0},
    ByteCase{"wrap_comes_at_once", 80, 25, "", false, EIGHTY_CHARS, EIGHTY_CHARS, 1, 2, 0},
    ByteCase{"full_line_and_crlf_leave_an_empty_row", 80, 25, "", false, EIGHTY_CHARS "\r\nnext",
             EIGHTY_CHARS "\n\nnext", 5, 3, 0},
    ByteCase{"character_81_goes_to_the_next_row", 80, 25, "", false, EIGHTY_CHARS "Z",
             EIGHTY_CHARS "\nZ", 2, 2, 0},
    ByteCase{"line_feed_keeps_the_column", 80, 25, "", false, "abc\n", "abc", 4, 2, 0},
    ByteCase{"text_after_line_feed", 10, 3, "", false, "abc\ndef", "abc\n   def", 7, 2, 0},
    ByteCase{"carriage_return_goes_to_column_1", 10, 3, "", false, "abc\rX", "Xbc", 2, 1, 0},
    ByteCase{"backspace_at_column_1_does_nothing", 10, 3, "", false, "\bX", "X", 2, 1, 0},
    ByteCase{"backspace_never_leaves_the_row", 10, 3, "abc\r\n", false, "\b\bX", "abc\nX", 2, 2, 0},
    ByteCase{"backspace_after_wrap_stays_on_new_row", 10, 3, "", false, TEN_CHARS "\b", TEN_CHARS,
             1, 2, 0},
    ByteCase{"backspace_moves_left_and_erases_nothing", 10, 3, "", false, "abc\b", "abc", 3, 1, 0},
    ByteCase{"backspace_then_overwrite", 10, 3, "", false, "abc\b\bX", "aXc", 3, 1, 0},
    ByteCase{"bell_rings_and_leaves_the_cursor", 10, 3, "", false, "a\ab\a", "ab", 3, 1, 2},
    ByteCase{"line_end_on_bottom_row_scrolls", 10, 3, "1\r\n2\r\n", false, "3\r\n", "2\n3", 1, 3,
             0},
    ByteCase{"scroll_keeps_the_column", 10, 3, "1\r\n2\r\n", false, "3\n", "2\n3", 2, 3, 0},
    ByteCase{"each_line_feed_on_bottom_row_scrolls", 10, 3, "1\r\n2\r\n3", false, "\n\n", "3", 2, 3,
             0},
    ByteCase{"wrap_on_bottom_row_scrolls_at_once", 4, 2, "", false, "abcdefgh", "efgh", 1, 2, 0},
    ByteCase{"matrix_row_of_160_leaves_an_empty_row", 80, 25, "", false,
             EIGHTY_CHARS "0123456789012345678901234567890123456789012345678901234567890123456789"
                          "01        \r\n        ",
             EIGHTY_CHARS "\n0123456789012345678901234567890123456789012345678901234567890123456789"
                          "01",
             9, 4, 0},
    ByteCase{"matrix_row_of_152_leaves_no_empty_row", 80, 25, "", false,
             EIGHTY_CHARS "0123456789012345678901234567890123456789012345678901234567890123456789"
                          "01\r\n        ",
             EIGHTY_CHARS "\n0123456789012345678901234567890123456789012345678901234567890123456789"
                          "01",
             9, 3, 0},
    ByteCase{"other_codes_are_characters", 10, 3, "", false, "\t\f\x1a\0\xff"sv, "\t\f\x1a\0\xff"sv,
             6, 1, 0},
    // One and two columns: every character in the last column wraps at
    // once, so each control byte below meets the cursor already at column 1
    // of the next row.
    ByteCase{"width_1_wrap_then_line_feed", 1, 5, "", false, "a\nb", "a\n\nb", 1, 4, 0},
    ByteCase{"width_1_wrap_then_carriage_return", 1, 5, "", false, "a\rb", "a\nb", 1, 3, 0},
    ByteCase{"width_1_wrap_then_backspace", 1, 5, "", false, "a\bb", "a\nb", 1, 3, 0},
    ByteCase{"width_1_wrap_then_bell", 1, 5, "", false, "a\ab", "a\nb", 1, 3, 1},
    ByteCase{"width_1_wrap_then_line_end", 1, 5, "", false, "a\r\nb", "a\n\nb", 1, 4, 0},
    ByteCase{"width_1_wrap_on_bottom_row_then_line_feed", 1, 2, "", false, "ab\nc", "c", 1, 2, 0},
    ByteCase{"width_2_wrap_then_line_feed", 2, 5, "", false, "ab\nc", "ab\n\nc", 2, 3, 0},
    ByteCase{"width_2_wrap_then_carriage_return", 2, 5, "", false, "ab\rc", "ab\nc", 2, 2, 0},
    ByteCase{"width_2_wrap_then_backspace", 2, 5, "", false, "ab\bc", "ab\nc", 2, 2, 0},
    ByteCase{"width_2_wrap_then_bell", 2, 5, "", false, "ab\ac", "ab\nc", 2, 2, 1},
    ByteCase{"width_2_wrap_then_line_end", 2, 5, "", false, "ab\r\nc", "ab\n\nc", 2, 3, 0},
    ByteCase{"width_2_backspace_within_the_row", 2, 5, "", false, "a\bc", "c", 2, 1, 0},
};

// Holds no state: each case builds its own display and driver in the test body, so cases cannot
// affect one another.
class ByteRules : public testing::TestWithParam<ByteCase> {};

TEST_P(ByteRules, ShowTheBytesAsTheRulesSay) {
  const ByteCase& c = GetParam();
  MemoryDisplay display(c.width, c.height);
  ScreenDriver driver{};
  attach_display(driver, display);
  // The expected positions count from a blank grid with the cursor at column 1, row 1.
  clear_display(driver);
  // An empty `setup` is still a hand-over, of 0 bytes, and must leave the grid and cursor as they
  // were.
  show_bytes(driver, bytes_of(c.setup), c.setup.size());
  if (c.clear_after_setup) clear_display(driver);
  // The length comes from the view, not from a terminating zero: the case with \0 among its codes
  // hands over 5 bytes and expects column 6.
  show_bytes(driver, bytes_of(c.input), c.input.size());

  EXPECT_EQ(screen_text(display), c.rows);
  EXPECT_EQ(display.cursor_col(), c.col);
  EXPECT_EQ(display.cursor_row(), c.row);
  EXPECT_EQ(display.bells(), c.bells);
}

// GoogleTest needs the names that case_name yields to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Screen, ByteRules, testing::ValuesIn(byte_cases), case_name);

// The display learns the cursor only at the end of a hand-over, once.
TEST(ScreenDriver, EachHandOverIsOneFlushEvenWhenEmpty) {
  MemoryDisplay display(10, 3);
  ScreenDriver driver{};
  attach_display(driver, display);
  // There is no clear before this, so the count of 1 belongs to this call alone; the line end in
  // the middle of the 6 bytes must not add a flush.
  show_bytes(driver, bytes_of("ab\r\ncd"), 6);
  EXPECT_EQ(display.flushes(), 1);
  // With length 0 there is nothing to read through the null pointer, yet the flush must still
  // come.
  show_bytes(driver, nullptr, 0);
  EXPECT_EQ(display.flushes(), 2);
}

}  // namespace
