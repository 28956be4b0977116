// What the terminal backend sends for each hand-over: one terminal write
// of the host each, seen on the memory host's terminal.
#include "runtime/terminal_display.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/screen_driver.h"
#include "tests/runtime/screen_text.h"
#include "tests/support/case_name.h"
#include "tests/support/memory_host.h"

using namespace std::string_view_literals;

namespace {

// ---- The terminal of the memory host -------------------------------------

MemoryHost memory;

class Recording {
 protected:
  Recording() {
    memory.reset();
    use_host(memory);
  }
  ~Recording() { use_platform_host(); }

  // A terminal of the given size, open; its size as the host tells it.
  static TerminalSize open_terminal(int width, int height) {
    memory.attach_terminal(width, height);
    memory.open_terminal();
    return memory.terminal_size();
  }

  // Forgets the writes so far.
  void clear_writes() { first_call_ = memory.calls() + 1; }

  // The terminal writes since the last clear_writes, one string each.
  std::vector<std::string> writes() const {
    std::vector<std::string> sent;
    for (std::uint32_t n = first_call_; n <= memory.calls(); ++n) {
      const HostCallRecord& call = memory.record(n);
      if (call.call != HostCall::terminal_write) continue;
      sent.emplace_back(memory.terminal_bytes().substr(call.position, call.moved));
    }
    return sent;
  }

 private:
  std::uint32_t first_call_ = 1;
};

// ---- Bytes sent per hand-over --------------------------------------------

struct SendCase {
  const char* name;
  int width;
  int height;
  bool clear_first;
  std::string_view setup;     // an earlier hand-over, not checked
  std::string_view input;     // the hand-over checked
  std::string_view expected;  // its one write; empty for none
};

void PrintTo(const SendCase& c, std::ostream* out) { *out << c.name; }

#define ESC "\x1b"

constexpr std::array send_cases{
    SendCase{"before_the_first_clear_moves_absolutely", 80, 25, false, "", "ab", ESC "[1;1Hab"},
    SendCase{"nothing_shown_before_the_first_clear_moves_nothing", 80, 25, false, "", "\a", "\a"},
    SendCase{"plain_text_goes_as_it_is", 80, 25, true, "", "abc", "abc"},
    SendCase{"crlf_goes_as_it_is", 80, 25, true, "", "ab\r\ncd", "ab\r\ncd"},
    SendCase{"lone_line_feed_keeps_the_column", 80, 25, true, "", "abc\ndef", "abc\ndef"},
    SendCase{"carriage_return_mid_line", 80, 25, true, "", "abc\rX", "abc\rX"},
    SendCase{"backspaces_go_as_they_are", 80, 25, true, "", "abc\b\bX", "abc\b\bX"},
    SendCase{"bell", 80, 25, true, "", "a\ab", "a\ab"},
    SendCase{"other_codes_are_question_marks", 80, 25, true, "", "\t\x01\0\x7f\xff"sv, "?????"},
    SendCase{"full_line_meets_the_wrap_with_crlf", 80, 25, true, "", EIGHTY_CHARS,
             EIGHTY_CHARS "\r\n"},
    SendCase{"full_line_and_crlf_leave_an_empty_row", 80, 25, true, "", EIGHTY_CHARS "\r\nx",
             EIGHTY_CHARS "\r\n\nx"},
    SendCase{"character_81_after_crlf_not_the_terminals_wrap", 80, 25, true, "", EIGHTY_CHARS "Z",
             EIGHTY_CHARS "\r\nZ"},
    SendCase{"wrap_is_finished_within_its_own_hand_over", 80, 25, true, EIGHTY_CHARS, "Z", "Z"},
    SendCase{"bell_during_pending_wrap", 4, 3, true, "", "abcd\a", "abcd\a\r\n"},
    SendCase{"backspace_after_wrap_stays_on_new_row", 4, 3, true, "", "abcd\bX", "abcd\r\nX"},
    SendCase{"line_end_on_bottom_row_scrolls_by_line_feed", 10, 3, true, "1\r\n2\r\n", "3\r\n4",
             "3\n\r4"},
    SendCase{"line_feed_from_above_reaches_bottom_then_scrolls", 10, 3, true, "1", "\n\n\n",
             "\n\n\n"},
    SendCase{"wrap_on_bottom_row_scrolls", 4, 2, true, "", "abcdefgh", "abcd\r\nefgh\r\n"},
    // One and two columns: a wrap is pending after every character in the
    // last column; CR comes first, never a LF or BS into the pending wrap.
    SendCase{"width_1_line_feed_while_wrap_pending", 1, 5, true, "", "a\nb", "a\r\n\nb\r\n"},
    SendCase{"width_1_backspace_while_wrap_pending", 1, 5, true, "", "a\bb", "a\r\nb\r\n"},
    SendCase{"width_2_backspace_while_wrap_pending", 2, 5, true, "", "ab\bc", "ab\r\nc"},
    SendCase{"empty_hand_over_writes_nothing", 80, 25, true, "", "", ""},
};

class TerminalSends : public Recording, public testing::TestWithParam<SendCase> {};

TEST_P(TerminalSends, OneWriteOfTheExpectedBytes) {
  const SendCase& c = GetParam();
  TerminalDisplay terminal;
  terminal.open(open_terminal(c.width, c.height));
  ASSERT_EQ(terminal.width(), c.width);
  ASSERT_EQ(terminal.height(), c.height);
  ScreenDriver driver{};
  attach_display(driver, terminal);
  if (c.clear_first) clear_display(driver);
  show_bytes(driver, bytes_of(c.setup), c.setup.size());
  clear_writes();

  show_bytes(driver, bytes_of(c.input), c.input.size());

  if (c.expected.empty()) {
    EXPECT_TRUE(writes().empty());
  } else {
    ASSERT_EQ(writes().size(), 1u);
    EXPECT_EQ(writes()[0], c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Terminal, TerminalSends, testing::ValuesIn(send_cases), case_name);

// A driver on an 80 by 25 pseudo-terminal.
class TerminalDisplayTest : public Recording, public testing::Test {
 protected:
  void SetUp() override {
    terminal.open(open_terminal(80, 25));
    attach_display(driver, terminal);
  }

  TerminalDisplay terminal;
  ScreenDriver driver{};
};

TEST_F(TerminalDisplayTest, ClearIsHomeAndEraseInOneWrite) {
  show_bytes(driver, bytes_of("abc"), 3);
  clear_writes();
  clear_display(driver);
  ASSERT_EQ(writes().size(), 1u);
  EXPECT_EQ(writes()[0], ESC "[H" ESC "[2J");
}

// A side the terminal cannot tell (0) takes the default.
TEST_F(TerminalDisplayTest, UnknownSizeIs80By25) {
  terminal.open(TerminalSize{0, 0});
  EXPECT_EQ(terminal.width(), 80);
  EXPECT_EQ(terminal.height(), 25);
  terminal.open(TerminalSize{0, 40});
  EXPECT_EQ(terminal.width(), 80);
  EXPECT_EQ(terminal.height(), 40);
  terminal.open(open_terminal(0, 0));
  EXPECT_EQ(terminal.width(), 80);
  EXPECT_EQ(terminal.height(), 25);
}

// A hand-over larger than the buffer still arrives whole and in order.
TEST_F(TerminalDisplayTest, OversizedHandOverArrivesWhole) {
  clear_display(driver);
  clear_writes();
  std::string input;
  for (int i = 0; i < 1000; ++i) input += "row " + std::to_string(i) + "\r\n";
  show_bytes(driver, bytes_of(input), input.size());
  std::string sent;
  for (const std::string& part : writes()) sent += part;
  EXPECT_GT(writes().size(), 1u);
  EXPECT_EQ(sent.find("row 0\r\nrow 1\r\n"), 0u);
  // On the bottom row the scrolling line feed comes before the return.
  EXPECT_EQ(sent.substr(sent.size() - 18), "row 998\n\rrow 999\n\r");
}

}  // namespace
