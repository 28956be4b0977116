// The Windows program on wine's console in a tmux pane of 80 by 25 cells,
// read back cell by cell. A shell script in the pane fills the screen
// first (the program's clear must wipe it), keeps the terminal's settings
// before and after the run (`stty -g`: wine's console changes them while
// the program runs) and the exit status as the shell saw it; the break key
// leaves the shell itself alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/golden_files.h"
#include "tests/support/pane_test.h"
#include "tests/support/screen_run.h"
#include "tests/support/steering.h"
#include "tests/support/tmux_pane.h"
#include "tests/support/typical_screen.h"
#include "tests/wine/screen_grid.h"
#include "tests/wine/wine_run.h"

namespace {

using Rows = std::vector<std::string>;

constexpr int pane_width = 80;
constexpr int pane_height = 25;

const std::string dashes(56, '-');

Rows screen_of(Rows top) {
  top.resize(pane_height);
  return top;
}

class WineConsole : public PaneTest {
 protected:
  void SetUp() override {
    REQUIRE_WINE();
    PaneTest::SetUp();
    if (!pane_) return;
    drive_.emplace(work_);
  }

  void TearDown() override { drive_.reset(); }

  // Runs the program under wine in the pane, from the work folder, which is
  // drive F:. Standard output goes to the file "output" when asked, and
  // standard input is the pane all the same.
  void start(bool output_to_file = false) {
    run_in_pane(wine_command_line() +
                (output_to_file ? " > " + shell_quoted(pane_->path("output")) : ""));
  }

  // Runs `command` (a shell command line) in the pane in the same way.
  void run_in_pane(const std::string& command) {
    start_screen_run(*pane_, work_, command + " 2> " + shell_quoted(pane_->path("wine_messages")));
  }

  std::optional<DriveF> drive_;
};

// ---- Golden runs against the grid of their screen bytes ----------------------
//
// Without a console the program writes its screen bytes to standard output,
// then any report; on the console the pane must show the grid of the same
// bytes: the typical report, the 8-column rows that wrap (the last one,
// exactly 160 characters, leaving an empty row), the long reports that
// scroll, and a report line where the screen output stopped.

class WineGoldenOnConsole : public WineConsole, public testing::WithParamInterface<const char*> {};

TEST_P(WineGoldenOnConsole, ShowsTheGridOfItsOutput) {
  const GoldenReport golden = golden_report(GetParam());
  std::ofstream(work_file("ishodnii.txt"), std::ios::binary) << golden.input;
  const ScreenGrid grid = screen_grid(golden.screen, pane_width, pane_height);
  start();
  ASSERT_EQ(status(), std::to_string(golden.status));
  const PaneLook seen = shown(grid.rows, grid.cursor);
  EXPECT_EQ(seen.rows, grid.rows);
  EXPECT_EQ(seen.cursor, grid.cursor);
  EXPECT_EQ(pane_->folder().read("work/rezultat.txt"), golden.result);
  expect_settings_restored(*pane_);
}

INSTANTIATE_TEST_SUITE_P(Golden, WineGoldenOnConsole,
                         testing::Values("typical", "eight_columns", "all_ten_replaced",
                                         "not_square_two_by_three", "too_large",
                                         "invalid_vector_token"),
                         case_name);

// The typical report, said row by row.
TEST_F(WineConsole, TypicalRunShowsTheWholeReport) {
  std::ofstream(work_file("ishodnii.txt"), std::ios::binary) << golden_report("typical").input;
  start();
  ASSERT_EQ(status(), "0");
  const Rows expected = screen_of(typical_screen_rows());
  const PaneLook seen = shown(expected, "0,23");
  EXPECT_EQ(seen.rows, expected);
  EXPECT_EQ(seen.cursor, "0,23");  // column 1 of row 24
  expect_settings_restored(*pane_);
}

// Rows of 152 characters: 80 on one display row and 72 on the next; the
// last, with the closing line of 8 spaces, fills two rows exactly, and the
// wrap after its 160th character leaves an empty row. The console adds no
// wrap of its own.
TEST_F(WineConsole, EightColumnRowsWrapOnceAndTheLastLeavesAnEmptyRow) {
  std::ofstream(work_file("ishodnii.txt")) << "2 8\n"
                                              "1 2 3 4 5 6 7 8\n"
                                              "9 10 11 12 13 14 15 16\n"
                                              "0 0 0 0 0 0 0 0\n";
  start();
  ASSERT_EQ(status(), "0");
  const Rows rows = pane_->settled_rows();
  std::size_t first = 0;
  while (first < rows.size() && rows[first].rfind("   1.0000000000E+00", 0) != 0) ++first;
  ASSERT_LE(first + 7, rows.size()) << testing::PrintToString(rows);
  EXPECT_EQ(rows[first].size(), 80u);
  EXPECT_EQ(rows[first + 1].size(), 72u) << "row 1 ends at column 72 of its second display row";
  EXPECT_EQ(rows[first + 2].size(), 80u) << "row 2 starts right below";
  EXPECT_EQ(rows[first + 3].size(), 72u);
  EXPECT_EQ(rows[first + 4], "") << "the empty row after the last row's 160 characters";
  EXPECT_EQ(rows[first + 5], "");
  EXPECT_EQ(rows[first + 6], dashes);
  EXPECT_EQ(cursor(), "0," + std::to_string(first + 7));
}

// ---- Standard output sent to a file ----------------------------------------------

// Standard output that is not the console has none: the file receives the
// screen's bytes plain, then the report, as without a terminal. (Wine's
// console shows nothing that is written to it once standard output is
// redirected, so the console is not looked for elsewhere.)
TEST_F(WineConsole, RedirectedOutputReceivesThePlainScreenAndTheReport) {
  const GoldenReport golden = golden_report("invalid_vector_token");
  std::ofstream(work_file("ishodnii.txt"), std::ios::binary) << golden.input;
  start(true);
  ASSERT_EQ(status(), "106");
  EXPECT_EQ(pane_->folder().read("output"), golden.screen);
  expect_settings_restored(*pane_);
}

// ---- The console's modes -----------------------------------------------------------

// One console for a command interpreter that looks at the console's modes,
// runs the program, and looks again: the program leaves them as it found
// them, after a normal end and after a run-time error.
class WineConsoleModes : public WineConsole, public testing::WithParamInterface<const char*> {};

TEST_P(WineConsoleModes, AreAsTheProgramFoundThem) {
  const GoldenReport golden = golden_report(GetParam());
  std::ofstream(work_file("ishodnii.txt"), std::ios::binary) << golden.input;
  run_in_pane(wine_modes_command_line(pane_->path("modes_before"), pane_->path("modes_after")));
  ASSERT_NE(status(), "");
  const std::string before = pane_->folder().read("modes_before");
  EXPECT_EQ(before.rfind("input ", 0), 0u) << "no console to look at: " << before;
  EXPECT_EQ(pane_->folder().read("modes_after"), before);
  const ScreenGrid grid = screen_grid(golden.screen, pane_width, pane_height);
  EXPECT_EQ(shown(grid.rows), grid.rows);
}

INSTANTIATE_TEST_SUITE_P(Ends, WineConsoleModes, testing::Values("typical", "invalid_vector_token"),
                         case_name);

// ---- The break key -----------------------------------------------------------------

// A named pipe held open for writing from the start. Wine opens a file
// without waiting for a writer, and a pipe with none reads as its end; so
// the test is a writer before the program comes.
class HeldPipe {
 public:
  explicit HeldPipe(const std::string& path) {
    if (mkfifo(path.c_str(), 0644) == 0) fd_ = open(path.c_str(), O_RDWR | O_CLOEXEC);
  }
  ~HeldPipe() { close(); }
  HeldPipe(const HeldPipe&) = delete;
  HeldPipe& operator=(const HeldPipe&) = delete;

  bool write(std::string_view bytes) {
    while (fd_ >= 0 && !bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return fd_ >= 0;
  }
  // The program then reads the end of its input.
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// How the break reaches the program: the key typed on the terminal, or
// Ctrl-Break, which a terminal has no key for, handed to the program by
// the helper console_break on the same console.
enum class BreakBy { ctrl_c_key, ctrl_break };

class WineBreak : public WineConsole {
 protected:
  // The input holds all but the vector: the program shows the sum section
  // and waits. The break then only marks the break; once the vector comes,
  // the next statement is shown whole, then the mark "^C" and a line end,
  // and the run ends with status 255 and no report. The terminal beneath
  // the console must not echo the key: the mark is there once.
  void expect_one_mark_and_255(BreakBy by) {
    HeldPipe pipe(work_file("ishodnii.txt"));
    ASSERT_TRUE(pipe.write("3 2\r\n-1 -2\r\n3 0\r\n-5 -6\r\n"));
    if (by == BreakBy::ctrl_c_key) {
      start();
    } else {
      run_in_pane(wine_break_command_line(pane_->path("trigger"), pane_->path("sent")));
    }
    const std::string sum_line = "Summa 4etnix strok s polo*it elementami= 3.0E+00";
    const Rows before = screen_of({dashes, sum_line, dashes});
    ASSERT_EQ(shown(before), before);
    // The break reaches the program as an event on a thread of its own, at
    // once; the program meanwhile waits for its input.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (by == BreakBy::ctrl_c_key) {
      pane_->send_keys("C-c");
    } else {
      std::ofstream(pane_->path("trigger")) << "now\n";
      ASSERT_EQ(pane_->file_once_there("sent", pane_run_limit).value_or("nothing"), "sent");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_TRUE(pipe.write("9 8\r\n"));
    pipe.close();
    EXPECT_EQ(status(), "255");
    // The next statement is a line of 19 spaces.
    const Rows expected = screen_of({dashes, sum_line, dashes, "", "^C"});
    const PaneLook seen = shown(expected, "0,5");
    EXPECT_EQ(seen.rows, expected);
    EXPECT_EQ(seen.cursor, "0,5");
    int marks = 0;
    for (const std::string& row : seen.rows) {
      for (auto at = row.find("^C"); at != std::string::npos; at = row.find("^C", at + 1)) ++marks;
    }
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(pane_->folder().read("work/rezultat.txt"),
              golden_report("typical").result.substr(0, 128))
        << "the result file keeps its whole blocks only";
    expect_settings_restored(*pane_);
  }
};

TEST_F(WineBreak, BreakKeyShowsOneMarkAndEndsWith255) {
  expect_one_mark_and_255(BreakBy::ctrl_c_key);
}

// Ctrl-Break is the break key as well: the same mark and status, where the
// system's own end of the process would show nothing and end it at once.
TEST_F(WineBreak, CtrlBreakShowsOneMarkAndEndsWith255) {
  expect_one_mark_and_255(BreakBy::ctrl_break);
}

}  // namespace
