// The Windows console's reading of the screen's control sequences, on a
// console of cells kept in memory: the sequences one by one, and whole
// golden runs whose terminal bytes must leave exactly the grid that the
// console driver itself shows.
#include "base/console_sequences.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "runtime/screen_driver.h"
#include "tests/support/case_name.h"
#include "tests/support/golden_files.h"
#include "tests/support/memory_display.h"
#include "tests/support/memory_run.h"

namespace {

// A console of cells in memory that counts what it is asked to do.
class GridCells final : public ConsoleCells {
 public:
  GridCells(int width, int height)
      : width_(width), rows_(static_cast<std::size_t>(height), blank_row()) {}

  void write_cells(int col, int row, const std::uint8_t* text, std::size_t count) override {
    ++writes;
    ASSERT_GE(col, 0);
    ASSERT_LE(col + static_cast<int>(count), width_) << "a run past the end of its row";
    ASSERT_GE(row, 0);
    ASSERT_LT(row, static_cast<int>(rows_.size()));
    rows_[static_cast<std::size_t>(row)].replace(static_cast<std::size_t>(col), count,
                                                 reinterpret_cast<const char*>(text), count);
  }
  void clear_all() override {
    ++clears;
    for (std::string& row : rows_) row = blank_row();
  }
  void scroll_up() override {
    ++scrolls;
    rows_.erase(rows_.begin());
    rows_.push_back(blank_row());
  }
  void ring_bell() override { ++bells; }
  void place_cursor(int col, int row) override {
    ++placements;
    cursor = {col, row};
  }

  // The rows without their trailing blanks.
  std::vector<std::string> rows() const {
    std::vector<std::string> trimmed;
    for (const std::string& row : rows_)
      trimmed.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
    return trimmed;
  }

  int writes = 0;
  int clears = 0;
  int scrolls = 0;
  int bells = 0;
  int placements = 0;
  std::pair<int, int> cursor{-1, -1};

 private:
  std::string blank_row() const { return std::string(static_cast<std::size_t>(width_), ' '); }

  int width_;
  std::vector<std::string> rows_;
};

// A console of `width` by `height` cells, its sequences read from the top
// left cell.
struct Console {
  Console(int width, int height) : cells(width, height) { sequences.start(width, height, 0, 0); }

  void feed(std::string_view bytes) {
    sequences.feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), cells);
  }

  GridCells cells;
  ConsoleSequences sequences;
};

// ---- The sequences one by one ------------------------------------------------

struct SequenceCase {
  const char* name;
  const char* bytes;
  std::vector<std::string> top_rows;  // the first rows of a 10 by 4 console
  std::pair<int, int> cursor;         // 0-based
  bool wrap_pending;
};

const std::array<SequenceCase, 14> sequence_cases{{
    {"home_and_clear", "abc\x1b[H\x1b[2J", {"", ""}, {0, 0}, false},
    {"clear_keeps_the_cursor", "abc\x1b[2J", {"", ""}, {3, 0}, false},
    {"line_feed_keeps_the_column", "abc\ndef", {"abc", "   def"}, {6, 1}, false},
    {"carriage_return", "abc\rX", {"Xbc"}, {1, 0}, false},
    {"backspace_moves_left_only", "\bab\b\bX", {"Xb"}, {1, 0}, false},
    {"last_column_leaves_a_wrap_pending", "0123456789", {"0123456789", ""}, {9, 0}, true},
    {"pending_wrap_taken_by_the_next_character", "0123456789X", {"0123456789", "X"}, {1, 1}, false},
    {"pending_wrap_cancelled_by_carriage_return",
     "0123456789\r\n",
     {"0123456789", ""},
     {0, 1},
     false},
    {"absolute_move", "\x1b[3;5Hx", {"", "", "    x"}, {5, 2}, false},
    {"absolute_move_defaults_to_one", "abc\x1b[;Hx\x1b[2;Hy", {"xbc", "y"}, {1, 1}, false},
    {"absolute_move_clamped", "\x1b[99;999Hx", {"", "", "", "         x"}, {9, 3}, true},
    {"bell_moves_nothing", "ab\a", {"ab"}, {2, 0}, false},
    {"other_sequences_dropped",
     "\x1b[?25l\x1b[1mA\x1b"
     "cB\x1b[0K",
     {"AB"},
     {2, 0},
     false},
    {"other_controls_dropped",
     "A\t\x0c\x1a\x7f"
     "B",
     {"AB"},
     {2, 0},
     false},
}};

void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.name; }

class Sequences : public testing::TestWithParam<SequenceCase> {};

TEST_P(Sequences, LeaveTheirCellsAndCursor) {
  const SequenceCase& c = GetParam();
  Console console(10, 4);
  console.feed(c.bytes);
  const std::vector<std::string> rows = console.cells.rows();
  for (std::size_t i = 0; i < c.top_rows.size(); ++i) EXPECT_EQ(rows[i], c.top_rows[i]) << i;
  EXPECT_EQ(console.cells.cursor, c.cursor);
  EXPECT_EQ(console.sequences.wrap_pending(), c.wrap_pending);
  EXPECT_EQ(console.cells.placements, 1) << "the cursor is placed once, at the end";
}

INSTANTIATE_TEST_SUITE_P(One, Sequences, testing::ValuesIn(sequence_cases), case_name);

TEST(SequencesScroll, LineFeedOnTheBottomRowScrollsAndKeepsTheRow) {
  Console console(10, 4);
  console.feed("top\r\n\x1b[4;1Hbottom\r\nnext");
  EXPECT_EQ(console.cells.scrolls, 1);
  EXPECT_EQ(console.cells.rows(), (std::vector<std::string>{"", "", "bottom", "next"}));
  EXPECT_EQ(console.cells.cursor, std::make_pair(4, 3));
}

TEST(SequencesScroll, WrapOnTheBottomRightCellScrollsOnlyWhenTheNextCharacterComes) {
  Console console(4, 2);
  console.feed("\x1b[2;1Habcd");
  EXPECT_EQ(console.cells.scrolls, 0);
  console.feed("e");
  EXPECT_EQ(console.cells.scrolls, 1);
  EXPECT_EQ(console.cells.rows(), (std::vector<std::string>{"abcd", "e"}));
}

TEST(SequencesRuns, ARowOfCharactersIsOneWrite) {
  Console console(80, 25);
  console.feed("   1.0000000000E+00   2.0000000000E+00\r\n");
  EXPECT_EQ(console.cells.writes, 1);
}

TEST(SequencesRuns, ASequenceCutBetweenTwoFeedsIsTakenUp) {
  Console console(10, 4);
  console.feed("\x1b[3");
  console.feed(";2Hx");
  EXPECT_EQ(console.cells.rows()[2], " x");
}

// ---- Whole runs -----------------------------------------------------------------------
//
// Each golden run on a terminal of the memory host: the bytes the terminal
// display sent, read by the console, must leave the grid that the console
// driver shows for the report's screen bytes. Narrow and short terminals
// make every row wrap and the screen scroll.

struct TerminalShape {
  const char* name;
  int width;
  int height;
};

void PrintTo(const TerminalShape& shape, std::ostream* out) { *out << shape.name; }

constexpr std::array<TerminalShape, 3> shapes{{
    {"80x25", 80, 25},
    {"8x25", 8, 25},
    {"80x5", 80, 5},
}};

using WholeRunCase = std::tuple<std::string, TerminalShape>;

class SequencesOfAWholeRun : public testing::TestWithParam<WholeRunCase> {};

TEST_P(SequencesOfAWholeRun, LeaveTheDriversGrid) {
  const auto& [name, shape] = GetParam();
  const GoldenReport golden = golden_report(name);
  const MemoryRun run = run_in_memory(golden.input, true, [&terminal = shape](MemoryHost& memory) {
    memory.attach_terminal(terminal.width, terminal.height);
  });
  ASSERT_EQ(run.status, golden.status);
  // On a terminal the report goes to standard output alone.
  const std::string screen =
      golden.screen.substr(0, golden.screen.size() - run.standard_output.size());

  MemoryDisplay display(shape.width, shape.height);
  ScreenDriver driver{};
  attach_display(driver, display);
  clear_display(driver);
  show_bytes(driver, reinterpret_cast<const std::uint8_t*>(screen.data()), screen.size());
  std::vector<std::string> expected;
  for (int row = 1; row <= shape.height; ++row) {
    const std::string text(display.row_text(row));
    expected.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
  }

  Console console(shape.width, shape.height);
  console.feed(test_memory_host().terminal_bytes());
  EXPECT_EQ(console.cells.rows(), expected);
  EXPECT_EQ(console.cells.cursor,
            std::make_pair(display.cursor_col() - 1, display.cursor_row() - 1));
  EXPECT_FALSE(console.sequences.wrap_pending()) << "the cursor stands where the driver's does";
}

INSTANTIATE_TEST_SUITE_P(Golden, SequencesOfAWholeRun,
                         testing::Combine(testing::ValuesIn(golden_cases()),
                                          testing::ValuesIn(shapes)),
                         case_name);

}  // namespace
