// The console on a real terminal: console_probe runs in a tmux pane of 80
// by 25 cells (one or two columns for the narrow cases), and the pane must
// show what the in-memory grid shows for the same bytes. Skipped when tmux is not installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/screen_driver.h"
#include "tests/runtime/screen_text.h"
#include "tests/support/case_name.h"
#include "tests/support/emulation.h"
#include "tests/support/memory_display.h"
#include "tests/support/pane_test.h"
#include "tests/support/tmux_pane.h"

namespace {

constexpr int pane_width = 80;
constexpr int pane_height = 25;

// ---- The probe's arguments ----------------------------------------------

// The probe's own escapes for every byte that is not a plain character.
std::string probe_argument(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code <= 126 && c != '\\' && c != '\'') {
      out += c;
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", code);
      out += escape;
    }
  }
  return shell_quoted(out);
}

// ---- A private tmux server with the probe in its one pane ----------------

class ProbePane : public PaneTest {
 protected:
  std::string path(const char* file) const { return pane_->path(file); }

  // Runs the probe in a fresh pane, between two snapshots of the pane's
  // terminal settings. With `read_type_ahead`, whatever the terminal still
  // holds as typed input afterwards is kept in the file "type_ahead".
  void start(const std::vector<std::string>& probe_arguments, bool read_type_ahead = false) {
    std::ofstream script(path("run.sh"));
    script << "stty -a > " << shell_quoted(path("before")) << " 2>&1\n"
           << "trap : INT\n"
           << program_command_line(CONSOLE_PROBE);
    for (const std::string& argument : probe_arguments) script << ' ' << argument;
    script << "\nstatus=$?\n"
           << "stty -a > " << shell_quoted(path("after")) << " 2>&1\n";
    if (read_type_ahead) script << "timeout 1 cat > " << shell_quoted(path("type_ahead")) << "\n";
    script << "echo $status > " << shell_quoted(path("status.part")) << "\n"
           << "mv " << shell_quoted(path("status.part")) << ' ' << shell_quoted(path("status"))
           << "\n"
           << "exec sleep 60\n";
    script.close();
    ASSERT_TRUE(pane_->start(path("run.sh"))) << pane_->display("#{pane_width}x#{pane_height}");
  }

  std::string display(const char* format) const { return pane_->display(format); }

  int ready_pid() const {
    const auto ready = pane_->file_once_there("ready", std::chrono::seconds(10));
    return ready ? std::atoi(ready->c_str()) : -1;
  }

  std::string read_file(const char* file) const { return pane_->folder().read(file); }

  std::vector<std::string> settled_rows() const { return pane_->settled_rows(); }

  void send_keys(const std::string& keys) const { pane_->send_keys(keys); }
};

// ---- What the pane shows -------------------------------------------------

struct PaneCase {
  const char* name;
  std::vector<std::string> hand_overs;
  int width = pane_width;
  int height = pane_height;
};

void PrintTo(const PaneCase& c, std::ostream* out) { *out << c.name; }

std::vector<std::string> scrolling_hand_overs() {
  std::vector<std::string> hand_overs;
  for (int i = 1; i <= 30; ++i) hand_overs.push_back("row " + std::to_string(i) + "\r\n");
  hand_overs.push_back(EIGHTY_CHARS);  // on the bottom row: wraps and scrolls at once
  hand_overs.push_back("tail");
  return hand_overs;
}

const std::array<PaneCase, 18> pane_cases{{
    {"full_line_and_crlf_leave_an_empty_row", {EIGHTY_CHARS "\r\n", "next\r\n"}},
    {"character_81_goes_to_the_next_row", {EIGHTY_CHARS "Z"}},
    {"full_line_alone_wraps_at_once", {EIGHTY_CHARS}},
    {"lone_line_feed_keeps_the_column", {"abc\n", "def"}},
    {"backspace_carriage_return_and_bell", {"abcdef\b\bX\rY\a", "\b"}},
    {"matrix_row_of_160_leaves_an_empty_row",
     {EIGHTY_CHARS "0123456789012345678901234567890123456789012345678901234567890123456789"
                   "01        \r\n",
      "        \r\n"}},
    {"line_ends_on_bottom_row_scroll", scrolling_hand_overs()},
    // One and two columns: a wrap is always pending on the terminal when
    // the control byte comes; the pane must follow the driver, not its own
    // pending wrap.
    {"width_1_wrap_then_line_feed", {"a\nb"}, 1, 5},
    {"width_1_wrap_then_carriage_return", {"a\rb"}, 1, 5},
    {"width_1_wrap_then_backspace", {"a\bb"}, 1, 5},
    {"width_1_wrap_then_bell", {"a\ab"}, 1, 5},
    {"width_1_wrap_then_line_end", {"a\r\n", "b"}, 1, 5},
    {"width_1_wrap_on_bottom_row_then_line_feed", {"ab\n", "c"}, 1, 2},
    {"width_2_wrap_then_line_feed", {"ab", "\nc"}, 2, 5},
    {"width_2_wrap_then_carriage_return", {"ab\rc"}, 2, 5},
    {"width_2_wrap_then_backspace", {"ab\bc"}, 2, 5},
    {"width_2_wrap_then_bell", {"ab\ac"}, 2, 5},
    {"width_2_wrap_then_line_end", {"ab\r\nc"}, 2, 5},
}};

class PaneShows : public ProbePane, public testing::WithParamInterface<PaneCase> {
 protected:
  PaneShows() {
    width_ = GetParam().width;
    height_ = GetParam().height;
  }
};

TEST_P(PaneShows, WhatTheGridShows) {
  const PaneCase& c = GetParam();
  MemoryDisplay grid(c.width, c.height);
  ScreenDriver driver{};
  attach_display(driver, grid);
  clear_display(driver);
  std::vector<std::string> arguments;
  for (const std::string& bytes : c.hand_overs) {
    show_bytes(driver, bytes_of(bytes), bytes.size());
    arguments.push_back(probe_argument(bytes));
  }
  std::vector<std::string> expected;
  for (int row = 1; row <= c.height; ++row) {
    expected.emplace_back(trim_right(grid.row_text(row)));
  }

  start(arguments);
  ASSERT_EQ(status(), "0");
  const std::string expected_cursor =
      std::to_string(grid.cursor_col() - 1) + "," + std::to_string(grid.cursor_row() - 1);
  const PaneLook seen = shown(expected, expected_cursor);
  EXPECT_EQ(seen.rows, expected);
  EXPECT_EQ(seen.cursor, expected_cursor);
}

INSTANTIATE_TEST_SUITE_P(Tmux, PaneShows, testing::ValuesIn(pane_cases), case_name);

// ---- Terminal settings on every way out ----------------------------------

struct EndCase {
  const char* name;
  int signal;          // sent while the probe holds
  const char* status;  // as the shell reports it
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

constexpr std::array end_cases{
    EndCase{"normal_end", SIGUSR1, "0"},
    EndCase{"termination_signal", SIGTERM, "143"},  // 128 + 15: ended by SIGTERM itself
};

class SettingsRestored : public ProbePane, public testing::WithParamInterface<EndCase> {};

TEST_P(SettingsRestored, ExactlyAsBefore) {
  const EndCase& c = GetParam();
  start({"--ready", shell_quoted(path("ready")), "--hold", probe_argument("held\r\n")});
  const int pid = ready_pid();
  ASSERT_GT(pid, 0);

  const std::string tty = display("#{pane_tty}");
  const int fd = open(tty.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(fd, 0) << tty;
  termios during{};
  ASSERT_EQ(tcgetattr(fd, &during), 0);
  close(fd);
  EXPECT_EQ(during.c_oflag & OPOST, 0u);
  EXPECT_EQ(during.c_lflag & ECHO, 0u);
  EXPECT_NE(during.c_lflag & NOFLSH, 0u);
  EXPECT_NE(during.c_lflag & ISIG, 0u);

  ASSERT_EQ(kill(pid, c.signal), 0);
  EXPECT_EQ(status(), c.status);
  const std::string before = read_file("before");
  EXPECT_NE(before.find("echo"), std::string::npos) << before;
  EXPECT_EQ(read_file("after"), before);
  EXPECT_EQ(settled_rows()[0], "held");
}

INSTANTIATE_TEST_SUITE_P(Tmux, SettingsRestored, testing::ValuesIn(end_cases), case_name);

// ---- The break key -------------------------------------------------------

bool is_probe_line(const std::string& row, long& number) {
  constexpr std::string_view dots = "....................................................";
  if (row.size() != 12 + dots.size() || row.compare(0, 5, "line ") != 0 ||
      row.compare(12, std::string::npos, dots) != 0 || row[11] != ' ') {
    return false;
  }
  number = std::atol(row.c_str() + 5);
  return true;
}

// Keys typed ahead and then the interrupt key, while the probe shows line
// after line: one "^C", from the console and not from the terminal's echo,
// after a whole line; no line lost or cut; status 255; keys discarded.
TEST_F(ProbePane, InterruptKeyWhileOutputIsHandedOver) {
  start({"--ready", shell_quoted(path("ready")), "--loop"}, true);
  ASSERT_GT(ready_pid(), 0);
  send_keys("typed Enter C-c");

  EXPECT_EQ(status(), "255");
  EXPECT_EQ(read_file("type_ahead"), "");
  EXPECT_EQ(read_file("after"), read_file("before"));

  const std::vector<std::string> shown = settled_rows();
  int mark_row = -1;
  int marks = 0;
  for (int row = 0; row < pane_height; ++row) {
    for (std::size_t at = shown[row].find("^C"); at != std::string::npos;
         at = shown[row].find("^C", at + 1)) {
      ++marks;
      mark_row = row;
    }
  }
  ASSERT_EQ(marks, 1) << testing::PrintToString(shown);
  EXPECT_EQ(shown[mark_row], "^C");
  ASSERT_GE(mark_row, 2);
  long previous = -1;
  for (int row = 0; row < mark_row; ++row) {
    long number = 0;
    ASSERT_TRUE(is_probe_line(shown[row], number)) << "row " << row + 1 << ": " << shown[row];
    if (previous >= 0) {
      EXPECT_EQ(number, previous + 1) << "row " << row + 1;
    }
    previous = number;
  }
  for (int row = mark_row + 1; row < pane_height; ++row) EXPECT_EQ(shown[row], "");
}

}  // namespace
