// What the terminal backend sends for each hand-over, and how it gets its
// bytes out.
#include "runtime/terminal_display.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/screen_driver.h"
#include "tests/runtime/pseudo_terminal.h"
#include "tests/runtime/screen_text.h"
#include "tests/support/case_name.h"

using namespace std::string_view_literals;

namespace {

// ---- A recording seam ----------------------------------------------------

std::vector<std::string> writes;

ssize_t record_write(int, const void* bytes, std::size_t size) {
  writes.emplace_back(static_cast<const char*>(bytes), size);
  return static_cast<ssize_t>(size);
}

class Recording {
 protected:
  Recording() {
    writes.clear();
    terminal_write = record_write;
  }
  ~Recording() { terminal_write = ::write; }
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
    SendCase{"empty_hand_over_writes_nothing", 80, 25, true, "", "", ""},
};

class TerminalSends : public Recording, public testing::TestWithParam<SendCase> {};

TEST_P(TerminalSends, OneWriteOfTheExpectedBytes) {
  const SendCase& c = GetParam();
  PseudoTerminal pty(c.width, c.height);
  ASSERT_TRUE(pty.ok());
  TerminalDisplay terminal;
  terminal.open(pty.slave());
  ASSERT_EQ(terminal.width(), c.width);
  ASSERT_EQ(terminal.height(), c.height);
  ScreenDriver driver{};
  attach_display(driver, terminal);
  if (c.clear_first) clear_display(driver);
  show_bytes(driver, bytes_of(c.setup), c.setup.size());
  writes.clear();

  show_bytes(driver, bytes_of(c.input), c.input.size());

  if (c.expected.empty()) {
    EXPECT_TRUE(writes.empty());
  } else {
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Terminal, TerminalSends, testing::ValuesIn(send_cases), case_name);

// A driver on an 80 by 25 pseudo-terminal.
class TerminalDisplayTest : public Recording, public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.ok());
    terminal.open(pty.slave());
    attach_display(driver, terminal);
  }

  PseudoTerminal pty;
  TerminalDisplay terminal;
  ScreenDriver driver{};
};

TEST_F(TerminalDisplayTest, ClearIsHomeAndEraseInOneWrite) {
  show_bytes(driver, bytes_of("abc"), 3);
  writes.clear();
  clear_display(driver);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0], ESC "[H" ESC "[2J");
}

TEST_F(TerminalDisplayTest, UnknownSizeIs80By25) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  terminal.open(pipe_ends[1]);
  EXPECT_EQ(terminal.width(), 80);
  EXPECT_EQ(terminal.height(), 25);
  PseudoTerminal zero(0, 0);
  ASSERT_TRUE(zero.ok());
  terminal.open(zero.slave());
  EXPECT_EQ(terminal.width(), 80);
  EXPECT_EQ(terminal.height(), 25);
  close(pipe_ends[0]);
  close(pipe_ends[1]);
}

// A hand-over larger than the buffer still arrives whole and in order.
TEST_F(TerminalDisplayTest, OversizedHandOverArrivesWhole) {
  clear_display(driver);
  writes.clear();
  std::string input;
  for (int i = 0; i < 1000; ++i) input += "row " + std::to_string(i) + "\r\n";
  show_bytes(driver, bytes_of(input), input.size());
  std::string sent;
  for (const std::string& part : writes) sent += part;
  EXPECT_GT(writes.size(), 1u);
  EXPECT_EQ(sent.find("row 0\r\nrow 1\r\n"), 0u);
  // On the bottom row the scrolling line feed comes before the return.
  EXPECT_EQ(sent.substr(sent.size() - 18), "row 998\n\rrow 999\n\r");
}

// ---- Getting the bytes out -----------------------------------------------

// Takes at most three bytes per call and fails every other call as if a
// signal had come, or as if a non-blocking terminal were full.
int failing_error = EINTR;
int call_count = 0;

ssize_t reluctant_write(int fd, const void* bytes, std::size_t size) {
  if (++call_count % 2 == 1) {
    errno = failing_error;
    return -1;
  }
  return ::write(fd, bytes, size < 3 ? size : 3);
}

struct StallCase {
  const char* name;
  int error;
};

void PrintTo(const StallCase& c, std::ostream* out) { *out << c.name; }

constexpr std::array stall_cases{StallCase{"interrupted", EINTR}, StallCase{"would_block", EAGAIN}};

class WriteWhole : public testing::TestWithParam<StallCase> {
 protected:
  ~WriteWhole() override { terminal_write = ::write; }
};

TEST_P(WriteWhole, FinishesShortAndStalledWrites) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  failing_error = GetParam().error;
  call_count = 0;
  terminal_write = reluctant_write;
  const std::string_view text = "a statement shown in full\r\n";
  write_whole(pipe_ends[1], bytes_of(text), text.size());
  close(pipe_ends[1]);
  std::string got(64, '\0');
  got.resize(static_cast<std::size_t>(read(pipe_ends[0], got.data(), got.size())));
  close(pipe_ends[0]);
  EXPECT_EQ(got, text);
}

INSTANTIATE_TEST_SUITE_P(Terminal, WriteWhole, testing::ValuesIn(stall_cases), case_name);

}  // namespace
