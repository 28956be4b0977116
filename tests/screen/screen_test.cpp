// What the built program shows on a real terminal: it runs in a tmux pane
// of 80 by 25 cells, and the pane is read back cell by cell. A shell script
// in the pane fills the screen first (the program's clear must wipe it),
// keeps the terminal settings before and after the run (`stty -g`) and the
// exit status as the shell saw it. Skipped when tmux is not installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/screen_driver.h"
#include "tests/support/case_name.h"
#include "tests/support/golden_files.h"
#include "tests/support/memory_display.h"
#include "tests/support/pane_test.h"
#include "tests/support/run_program.h"
#include "tests/support/screen_run.h"
#include "tests/support/steering.h"
#include "tests/support/tmux_pane.h"
#include "tests/support/typical_screen.h"

namespace {

using std::chrono::seconds;

constexpr int pane_width = 80;
constexpr int pane_height = 25;
// How long a run may take.
constexpr auto run_limit = seconds(20);

using Rows = std::vector<std::string>;

const std::string dashes(56, '-');

std::string trimmed(std::string_view row) {
  const auto end = row.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : row.substr(0, end + 1));
}

// What the display shows for `bytes` handed over after a clear, by the
// screen's byte rules (the in-memory display that the grid tests check).
struct Grid {
  Rows rows;
  std::string cursor;  // as tmux prints "#{cursor_x},#{cursor_y}": 0-based
};

Grid grid_after(std::string_view bytes) {
  MemoryDisplay display(pane_width, pane_height);
  ScreenDriver driver{};
  attach_display(driver, display);
  clear_display(driver);
  show_bytes(driver, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  Grid grid;
  for (int row = 1; row <= pane_height; ++row) grid.rows.push_back(trimmed(display.row_text(row)));
  grid.cursor =
      std::to_string(display.cursor_col() - 1) + "," + std::to_string(display.cursor_row() - 1);
  return grid;
}

// `top` followed by empty rows up to the pane's height.
Rows screen_of(Rows top) {
  top.resize(pane_height);
  return top;
}

// The parts in order, as one list of rows.
Rows joined(std::initializer_list<Rows> parts) {
  Rows rows;
  for (const Rows& part : parts) rows.insert(rows.end(), part.begin(), part.end());
  return rows;
}

// The end of the replacement section and the heading of a matrix that is
// not square, down to the first matrix row.
const Rows not_square_heading = {
    dashes, "",
    "",     dashes,
    "",     "             Matritsa ne transponiryetsa!",
    "",     "   Matritsa, polu4ennaya posle zameni stolbtsov:",
    "",     "",
};

// ---- The running program, seen from outside -------------------------------

// How often process `pid` has given up the processor of its own accord:
// once more each time it goes back to sleep, as after a signal woke it.
long voluntary_switches(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  constexpr std::string_view key = "voluntary_ctxt_switches:";
  while (std::getline(in, line)) {
    if (line.compare(0, key.size(), key) == 0) return std::atol(line.c_str() + key.size());
  }
  return -1;
}

// Whether signal `number` waits to be taken by process `pid`, sent to it
// alone or to its process group.
bool signal_pending(pid_t pid, int number) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  const unsigned long long bit = 1ULL << (number - 1);
  while (std::getline(in, line)) {
    if (line.starts_with("SigPnd:") || line.starts_with("ShdPnd:")) {
      if (std::stoull(line.substr(7), nullptr, 16) & bit) return true;
    }
  }
  return false;
}

// The bytes typed on terminal `tty` that wait to be read: whole lines only,
// while the terminal reads line by line. Once a typed line counts here, the
// terminal has done with it whatever it does on input, its echo included.
int typed_and_waiting(const std::string& tty) {
  const int fd = ::open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return -1;
  int waiting = -1;
  if (::ioctl(fd, FIONREAD, &waiting) != 0) waiting = -1;
  ::close(fd);
  return waiting;
}

// ---- The pane and its script ---------------------------------------------

class ScreenRun : public PaneTest {
 protected:
  // Runs the program in the work folder. The shell that starts it leaves
  // its process id in "pid" (the program keeps that id), and the files
  // "before", "after" and, last of all, "status". The program's standard
  // error is the pane; what the shell says of its end ("Terminated") goes
  // to a file. `setup` goes before the settings are kept.
  void start(bool output_to_file = false, const std::string& setup = "") {
    const auto q = [&](std::string_view name) { return shell_quoted(pane_->path(name)); };
    std::string command =
        "{ sh -c 'echo $$ > \"$0.part\" && mv \"$0.part\" \"$0\" && exec \"$@\" 2>&3 3>&-' " +
        q("pid") + ' ' + program_command_line(program_path());
    if (output_to_file) command += " > " + q("output");
    start_screen_run(*pane_, work_, command + "; } 3>&2 2> " + q("shell_messages"), setup);
  }

  pid_t program_pid() const {
    const auto pid = pane_->file_once_there("pid", run_limit);
    return pid ? static_cast<pid_t>(std::atol(pid->c_str())) : -1;
  }
};

// ---- The typical run, row by row -------------------------------------------

TEST_F(ScreenRun, TypicalRunShowsTheWholeReport) {
  std::filesystem::copy_file(std::filesystem::path(source_root()) / "examples/ishodnii.txt",
                             work_file("ishodnii.txt"));
  start();
  ASSERT_EQ(status(), "0");
  const Rows expected = screen_of(typical_screen_rows());
  const PaneLook seen = shown(expected, "0,23");
  EXPECT_EQ(seen.rows, expected);
  EXPECT_EQ(seen.cursor, "0,23");  // column 1 of row 24
  expect_settings_restored(*pane_);
}

// ---- Matrix rows wider than the display ------------------------------------

// Eight elements of 19 characters make a row of 152: 80 on one display row
// and 72 on the next. The closing line of 8 spaces brings the last row to
// 160, two full display rows, so the wrap after its last cell leaves an
// empty row before the next line; the rows above it end at column 72 and
// the next matrix row starts right below.
TEST_F(ScreenRun, EightColumnRowsWrapAndTheLastLeavesAnEmptyRow) {
  std::ofstream(work_file("ishodnii.txt")) << "2 8\n"
                                              "1 2 3 4 5 6 7 8\n"
                                              "9 10 11 12 13 14 15 16\n"
                                              "0 0 0 0 0 0 0 0\n";
  start();
  ASSERT_EQ(status(), "0");
  const std::string row_1 =
      "   1.0000000000E+00   2.0000000000E+00   3.0000000000E+00   4.0000000000E+00"
      "   5.0000000000E+00   6.0000000000E+00   7.0000000000E+00   8.0000000000E+00";
  const std::string row_2 =
      "   9.0000000000E+00   1.0000000000E+01   1.1000000000E+01   1.2000000000E+01"
      "   1.3000000000E+01   1.4000000000E+01   1.5000000000E+01   1.6000000000E+01";
  ASSERT_EQ(row_1.size(), 152u);
  // The report is 27 display rows long: its first three rows have scrolled
  // away.
  const Rows expected = screen_of(joined({
      {
          "",
          "",
          dashes,
          "Nomera zamenennix stolbtsov:",
          "",
          "              Stolbtsi ne zamenautsa!",
          "",
      },
      not_square_heading,
      {
          row_1.substr(0, 80),
          row_1.substr(80),
          row_2.substr(0, 80),
          row_2.substr(80),
          "",  // the wrap after the 160th character
          "",  // the closing line of 8 spaces
          dashes,
      },
  }));
  const Rows rows = shown(expected);
  EXPECT_EQ(rows, expected);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(pane_height));

  // The same, said row by row from the first matrix row on.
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
  expect_settings_restored(*pane_);
}

// ---- Every golden run against the grid of its screen bytes -----------------

// Without a terminal the program writes its screen bytes to standard output,
// followed by the run-time error report if there is one; the golden folders
// hold those bytes. On the terminal the report follows the screen output at
// the cursor, so the pane must show the grid of the same bytes: long reports
// wrap and scroll, and a report line lands where the screen output stopped.
class GoldenRunOnScreen : public ScreenRun, public testing::WithParamInterface<std::string> {};

TEST_P(GoldenRunOnScreen, ShowsTheGridOfItsOutput) {
  const GoldenReport golden = golden_report(GetParam());
  std::ofstream(work_file("ishodnii.txt"), std::ios::binary) << golden.input;
  const Grid grid = grid_after(golden.screen);
  start();
  ASSERT_EQ(status(), std::to_string(golden.status));
  const PaneLook seen = shown(grid.rows, grid.cursor);
  EXPECT_EQ(seen.rows, grid.rows);
  EXPECT_EQ(seen.cursor, grid.cursor);
  expect_settings_restored(*pane_);
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenRunOnScreen, testing::ValuesIn(golden_cases()), case_name);

// ---- Standard output sent to a file ----------------------------------------

// The screen goes to the terminal all the same; the file receives only the
// run-time error report, and nothing after a normal run.
class RedirectedOutput : public ScreenRun, public testing::WithParamInterface<const char*> {};

TEST_P(RedirectedOutput, HoldsOnlyTheReport) {
  const GoldenReport golden = golden_report(GetParam());
  std::ofstream(work_file("ishodnii.txt"), std::ios::binary) << golden.input;
  const std::string& output = golden.screen;
  const std::size_t report_size = golden.status == 0 ? 0 : 33;
  ASSERT_GE(output.size(), report_size);
  const Grid grid = grid_after(output.substr(0, output.size() - report_size));
  start(true);
  ASSERT_NE(status(), "");
  const PaneLook seen = shown(grid.rows, grid.cursor);
  EXPECT_EQ(seen.rows, grid.rows);
  EXPECT_EQ(seen.cursor, grid.cursor);
  EXPECT_EQ(pane_->folder().read("output"), output.substr(output.size() - report_size));
  expect_settings_restored(*pane_);
}

INSTANTIATE_TEST_SUITE_P(Golden, RedirectedOutput,
                         testing::Values("typical", "invalid_vector_token"), case_name);

// ---- The break key and a termination signal while the program waits -------

// The input is a named pipe that holds the header and part of the typical
// matrix, so the program waits for more: still loading the matrix (nothing
// shown yet), or waiting for the vector (the sum section shown).
struct Stage {
  const char* name;
  const char* fed_before;  // ends with a blank, so its last token is whole
  const char* fed_after;
  Rows shown_before;
  Rows shown_at_break;  // ... and the next statement, which finds the break
};

const std::string sum_line = "Summa 4etnix strok s polo*it elementami= 3.0E+00";

const std::array<Stage, 2> stages{{
    {"matrix_load", "3 2\r\n-1 -2\r\n3 ", "0\r\n-5 -6\r\n9 8\r\n", {}, {dashes}},
    {"vector_read",
     "3 2\r\n-1 -2\r\n3 0\r\n-5 -6\r\n",
     "9 8\r\n",
     {dashes, sum_line, dashes},
     {dashes, sum_line, dashes, ""}},  // a line of 19 spaces
}};

enum class Interruption { break_key, termination_signal };

struct InterruptCase {
  const char* name;
  Stage stage;
  Interruption how;
};

void PrintTo(const InterruptCase& c, std::ostream* out) {
  *out << c.stage.name << (c.how == Interruption::break_key ? " break key" : " SIGTERM");
}

class WaitingRun : public ScreenRun {
 protected:
  // Starts the program on the pipe, feeds the stage's first part and waits
  // until the pane shows what the program shows by then and the program
  // sleeps reading its input: the next hand-over to the screen is then the
  // stage's.
  void start_waiting(const Stage& stage, const std::string& setup = "") {
    pipe_.emplace(work_file("ishodnii.txt"));
    start(false, setup);
    ASSERT_TRUE(pipe_->connect(run_limit)) << "the program did not open its input";
    pid_ = program_pid();
    ASSERT_GT(pid_, 0);
    ASSERT_TRUE(pipe_->write(stage.fed_before));
    const Rows before = screen_of(stage.shown_before);
    ASSERT_EQ(shown(before), before);
    ASSERT_TRUE(wait_until_reading(pid_, run_limit)) << "the program does not wait for its input";
  }

  std::optional<InputPipe> pipe_;
  pid_t pid_ = -1;
};

class InterruptedRun : public WaitingRun, public testing::WithParamInterface<InterruptCase> {};

// The stop key holds a hand-over to the screen.
class HeldOutputRun : public WaitingRun {};

// The break key: the program goes on to its next hand-over to the screen
// once it has input again, shows that statement whole, then the mark "^C"
// and a line end, and ends with status 255 and no report. The terminal
// itself must not echo the key, so the mark is there once.
TEST_P(InterruptedRun, EndsAsItShould) {
  const InterruptCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(start_waiting(c.stage));

  Rows expected = c.stage.shown_before;
  if (c.how == Interruption::break_key) {
    const long switches = voluntary_switches(pid_);
    ASSERT_GE(switches, 0);
    pane_->send_keys("C-c");
    // The key reaches the program as a signal that wakes it from its read;
    // only then may more input come, or the program could reach its next
    // hand-over before the key.
    ASSERT_TRUE(wait_until(
        [&] { return voluntary_switches(pid_) > switches && asleep_in_read(pid_); }, run_limit))
        << "the break key did not reach the program";
    ASSERT_TRUE(pipe_->write(c.stage.fed_after));
    pipe_->close();
    EXPECT_EQ(status(), "255");
    expected = c.stage.shown_at_break;
    expected.push_back("^C");
  } else {
    ASSERT_EQ(kill(pid_, SIGTERM), 0);
    EXPECT_EQ(status(), "143");  // ended by SIGTERM itself
    pipe_->close();
  }
  expected = screen_of(expected);
  const Rows rows = shown(expected);
  EXPECT_EQ(rows, expected);
  int marks = 0;
  for (const std::string& row : rows) {
    for (auto at = row.find("^C"); at != std::string::npos; at = row.find("^C", at + 1)) ++marks;
    EXPECT_EQ(row.find("Runtime error"), std::string::npos) << row;
  }
  EXPECT_EQ(marks, c.how == Interruption::break_key ? 1 : 0);
  expect_settings_restored(*pane_);
}

INSTANTIATE_TEST_SUITE_P(
    Pipe, InterruptedRun,
    testing::Values(
        InterruptCase{"break_key_matrix_load", stages[0], Interruption::break_key},
        InterruptCase{"break_key_vector_read", stages[1], Interruption::break_key},
        InterruptCase{"sigterm_matrix_load", stages[0], Interruption::termination_signal},
        InterruptCase{"sigterm_vector_read", stages[1], Interruption::termination_signal}),
    case_name);

// The break key while a statement is being handed over: the terminal's
// output is stopped (the stop key, Ctrl-S) so that the program blocks in its
// write of the first line; the interrupt key then lets the output go on. The
// line comes whole, then the mark, status 255, no report, and the settings
// as they were.
TEST_F(HeldOutputRun, BreakKeyDuringAHandOverShowsTheStatementWhole) {
  ASSERT_NO_FATAL_FAILURE(start_waiting(stages[0]));
  pane_->send_keys("C-s");
  ASSERT_TRUE(pane_->output_stopped(run_limit))
      << "the stop key did not stop the terminal's output";
  ASSERT_TRUE(pipe_->write(stages[0].fed_after));
  pipe_->close();
  ASSERT_TRUE(wait_until([&] { return asleep_in_write(pid_); }, run_limit))
      << "the program's output was not held up by the stop key";
  pane_->send_keys("C-c");
  pane_->send_keys("C-q");
  EXPECT_EQ(status(), "255");
  const Rows expected = screen_of({dashes, "^C"});
  EXPECT_EQ(shown(expected), expected);
  expect_settings_restored(*pane_);
}

// ---- Keys typed while the run waits ----------------------------------------

// A line typed while the run waits for its vector is neither echoed nor
// shown, whatever the user set before the run or the shell made the run
// ignore: the report stays where it belongs, row for row, and the run ends
// as always. A line end echoed on its own (a terminal set to `stty echonl`)
// would push every later row down one; a hang-up that the shell made the run
// ignore must leave the screen's settings on, or the typed line shows.
struct TypedLineCase {
  const char* name;
  const char* setup;  // in the pane's script before the run
  int signal;         // sent to the run before the line is typed; 0 for none
};

void PrintTo(const TypedLineCase& c, std::ostream* out) { *out << c.name; }

constexpr std::array typed_line_cases = {
    TypedLineCase{"echonl_set_before_the_run", "stty echonl", 0},
    TypedLineCase{"hangup_ignored_by_the_shell", "trap '' HUP", SIGHUP},
};

class TypedLineRun : public WaitingRun, public testing::WithParamInterface<TypedLineCase> {};

TEST_P(TypedLineRun, LeavesTheReportInPlace) {
  const TypedLineCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(start_waiting(stages[1], c.setup));
  if (c.signal != 0) {
    ASSERT_EQ(kill(pid_, c.signal), 0);
    // Taken (or dropped at once when ignored), and back to its read.
    ASSERT_TRUE(wait_until([&] { return !signal_pending(pid_, c.signal) && asleep_in_read(pid_); },
                           run_limit))
        << "the signal was not taken";
  }
  const std::string tty = pane_->display("#{pane_tty}");
  pane_->send_keys("-l 12345");
  pane_->send_keys("Enter");
  ASSERT_TRUE(wait_until([&] { return typed_and_waiting(tty) >= 6; }, run_limit))
      << "the typed line did not reach the terminal";
  ASSERT_TRUE(pipe_->write(stages[1].fed_after));
  pipe_->close();
  ASSERT_EQ(status(), "0");
  const Rows expected = screen_of(typical_screen_rows());
  const PaneLook seen = shown(expected, "0,23");
  EXPECT_EQ(seen.rows, expected);
  EXPECT_EQ(seen.cursor, "0,23");
  expect_settings_restored(*pane_);
}

INSTANTIATE_TEST_SUITE_P(Waiting, TypedLineRun, testing::ValuesIn(typed_line_cases), case_name);

}  // namespace
