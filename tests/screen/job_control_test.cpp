// The built program under a shell's job control, on a real terminal: an
// interactive bash or `dash -i` runs in a tmux pane, and the test types its
// command lines as a user would. The input file is a named pipe, so the
// test knows where the run stands when it sends a key or a signal: the sum
// section is shown and the run waits for the vector.
//
// Each row starts a job, lets it reach that point (or be stopped by the
// terminal before it writes anything), does one thing to it, types one more
// command line if it has one, and then looks at what is left: the exit
// status as the shell saw it, the terminal's settings while the job waited
// and after it, the result file, and the report on the screen.
//
// Skipped when tmux or the shell is not installed (a failure under CI=true).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/screen_driver.h"
#include "tests/support/case_name.h"
#include "tests/support/golden_files.h"
#include "tests/support/memory_display.h"
#include "tests/support/pane_test.h"
#include "tests/support/real_part.h"
#include "tests/support/run_program.h"
#include "tests/support/steering.h"
#include "tests/support/tmux_pane.h"

namespace {

using std::chrono::seconds;
using Rows = std::vector<std::string>;

// Tall enough for the whole report with the shell's lines between its two
// halves after a suspend.
constexpr int pane_width = 80;
constexpr int pane_height = 40;
constexpr auto run_limit = seconds(20);

// ---- The rows --------------------------------------------------------------

enum class Shell { bash, dash };

// What happens to the job once it waits.
enum class Event {
  none,                 // the rest of the input comes and the job ends by itself
  held_signal,          // the stop key (Ctrl-S) holds the next hand-over; a signal comes
  suspend,              // Ctrl-Z
  stopped_by_terminal,  // the job never got as far: the terminal stopped it
};

enum class Result { complete, partial, absent };

struct JobRow {
  const char* name;
  Shell shell;
  const char* setup;  // typed before the job starts, "" for nothing
  const char* start;  // the command line that starts the job
  Event event;
  int signal;          // for held_signal
  const char* then;    // typed after the event, "" for nothing
  const char* status;  // as the shell reports it: 128 + n after signal n
  Result result;
  bool screen_settings_while_waiting;  // else the terminal's own, untouched
  const char* empty_file;              // a file that must be there and empty, or ""
};

void PrintTo(const JobRow& row, std::ostream* out) { *out << row.name; }

constexpr std::array job_rows{
    // A background run leaves the terminal alone and finishes by itself.
    JobRow{"bash_background", Shell::bash, "", "matrix_report & wait $!", Event::none, 0, "", "0",
           Result::complete, false, ""},
    JobRow{"bash_background_output_to_file", Shell::bash, "", "matrix_report > out.txt & wait $!",
           Event::none, 0, "", "0", Result::complete, false, "out.txt"},
    JobRow{"bash_nohup_background", Shell::bash, "", "nohup matrix_report & wait $!", Event::none,
           0, "", "0", Result::complete, false, "nohup.out"},
    JobRow{"dash_background", Shell::dash, "", "matrix_report & wait $!", Event::none, 0, "", "0",
           Result::complete, false, ""},
    JobRow{"dash_background_output_to_file", Shell::dash, "", "matrix_report > out.txt & wait $!",
           Event::none, 0, "", "0", Result::complete, false, "out.txt"},
    JobRow{"dash_nohup_background", Shell::dash, "", "nohup matrix_report & wait $!", Event::none,
           0, "", "0", Result::complete, false, "nohup.out"},

    // With `stty tostop` the terminal stops a background job at its first
    // write; `kill %1` ends it (dash sends no SIGCONT of its own: `bg` does).
    JobRow{"bash_kill_job_stopped_by_terminal", Shell::bash, "stty tostop", "matrix_report &",
           Event::stopped_by_terminal, 0, "kill %1; wait %1", "143", Result::absent, false, ""},
    JobRow{"bash_fg_of_job_stopped_by_terminal", Shell::bash, "stty tostop", "matrix_report &",
           Event::stopped_by_terminal, 0, "fg", "0", Result::complete, false, ""},
    JobRow{"dash_kill_job_stopped_by_terminal", Shell::dash, "stty tostop", "matrix_report &",
           Event::stopped_by_terminal, 0, "kill %1; bg; wait %1", "143", Result::absent, false, ""},

    // A signal that ends the process, while a hand-over is held by the stop
    // key: the terminal's settings come back and the signal ends the run.
    JobRow{"dash_sigusr1_with_output_held", Shell::dash, "", "matrix_report", Event::held_signal,
           SIGUSR1, "", "138", Result::partial, true, ""},
    JobRow{"dash_sigalrm_with_output_held", Shell::dash, "", "matrix_report", Event::held_signal,
           SIGALRM, "", "142", Result::partial, true, ""},
    JobRow{"dash_sigusr2_with_output_held", Shell::dash, "", "matrix_report", Event::held_signal,
           SIGUSR2, "", "140", Result::partial, true, ""},
    JobRow{"dash_sigquit_with_output_held", Shell::dash, "ulimit -c 0", "matrix_report",
           Event::held_signal, SIGQUIT, "", "131", Result::partial, true, ""},
    JobRow{"dash_sighup_with_output_held", Shell::dash, "", "matrix_report", Event::held_signal,
           SIGHUP, "", "129", Result::partial, true, ""},
    JobRow{"bash_sigterm_with_output_held", Shell::bash, "", "matrix_report", Event::held_signal,
           SIGTERM, "", "143", Result::partial, true, ""},
    JobRow{"dash_sigterm_background_with_output_held", Shell::dash, "", "matrix_report & wait $!",
           Event::held_signal, SIGTERM, "", "143", Result::partial, false, ""},

    // Ctrl-Z: the terminal's own settings while stopped; the run goes on
    // where it was, in the foreground or the background, or is ended.
    JobRow{"dash_suspend_and_fg", Shell::dash, "", "matrix_report", Event::suspend, 0, "fg", "0",
           Result::complete, true, ""},
    JobRow{"bash_suspend_and_fg", Shell::bash, "", "matrix_report", Event::suspend, 0, "fg", "0",
           Result::complete, true, ""},
    JobRow{"dash_suspend_and_bg", Shell::dash, "", "matrix_report", Event::suspend, 0,
           "bg; wait %1", "0", Result::complete, true, ""},
    JobRow{"bash_suspend_and_kill", Shell::bash, "", "matrix_report", Event::suspend, 0,
           "kill %1; wait %1", "143", Result::partial, true, ""},
    JobRow{"dash_suspend_and_kill", Shell::dash, "", "matrix_report", Event::suspend, 0,
           "kill %1; bg; wait %1", "143", Result::partial, true, ""},
};

// ---- The report --------------------------------------------------------------

// The input, fed in two parts: everything up to the vector, then the vector.
constexpr std::string_view input_before = "3 2\r\n-1 -2\r\n3 0\r\n-5 -6\r\n";
constexpr std::string_view input_after = "9 8\r\n";
constexpr std::size_t rows_before = 3;  // the sum section

std::string trimmed(std::string_view row) {
  const auto end = row.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : row.substr(0, end + 1));
}

// The rows of the typical report as the screen shows them after a clear,
// down to its last non-empty row.
Rows report_rows() {
  const GoldenReport golden = golden_report("typical");
  MemoryDisplay display(pane_width, pane_height);
  ScreenDriver driver{};
  attach_display(driver, display);
  clear_display(driver);
  show_bytes(driver, reinterpret_cast<const std::uint8_t*>(golden.screen.data()),
             golden.screen.size());
  Rows rows;
  for (int row = 1; row <= pane_height; ++row) rows.push_back(trimmed(display.row_text(row)));
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// Where `part` stands in `rows` as consecutive rows, from `from` on; -1
// when it is not there.
long find_rows(const Rows& rows, const Rows& part, std::size_t from) {
  for (std::size_t at = from; at + part.size() <= rows.size(); ++at) {
    bool same = true;
    for (std::size_t i = 0; i < part.size() && same; ++i) same = rows[at + i] == part[i];
    if (same) return static_cast<long>(at);
  }
  return -1;
}

// ---- The job, seen from outside ---------------------------------------------

struct ProcessStat {
  char state = '?';  // R, S, T (stopped), Z ...
  long process_group = 0;
  long session = 0;
  long terminal_group = 0;  // the terminal's foreground process group
};

// A file of /proc/<pid>/, empty when the process has gone (reading the
// file of a process that ends meanwhile fails, which a stream reports by
// throwing).
std::string process_file(long pid, const char* name) {
  const std::string path = "/proc/" + std::to_string(pid) + "/" + name;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";
  char text[1024];
  const ssize_t got = ::read(fd, text, sizeof text);
  ::close(fd);
  return got > 0 ? std::string(text, static_cast<std::size_t>(got)) : "";
}

std::optional<ProcessStat> process_stat(long pid) {
  const std::string text = process_file(pid, "stat");
  const auto name_end = text.rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  ProcessStat stat;
  long parent = 0;
  long tty = 0;
  std::istringstream fields(text.substr(name_end + 1));
  if (!(fields >> stat.state >> parent >> stat.process_group >> stat.session >> tty >>
        stat.terminal_group)) {
    return std::nullopt;
  }
  return stat;
}

std::string process_name(long pid) {
  std::string name = process_file(pid, "comm");
  if (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

// The process of the program in session `session`, -1 when none.
long program_in_session(long session) {
  static const std::string program_name = process_name_of(program_path());
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const long pid = std::atol(name.c_str());
    const auto stat = process_stat(pid);
    if (stat && stat->session == session && process_name(pid) == program_name) return pid;
  }
  return -1;
}

bool gone(long pid) {
  const auto stat = process_stat(pid);
  return !stat || stat->state == 'Z' || stat->state == 'X';
}

// ---- The pane with its shell ------------------------------------------------

bool command_installed(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

class JobControl : public PaneTest, public testing::WithParamInterface<JobRow> {
 protected:
  JobControl() { height_ = pane_height; }

  void SetUp() override {
    if (GetParam().event == Event::held_signal && GetParam().signal == SIGQUIT) {
      SKIP_UNDER_EMULATION(
          "qemu-user reports a signal that dumps core on standard error, the terminal whose output "
          "the stop key holds, and so never ends");
    }
    PaneTest::SetUp();
    if (!pane_) return;
    const char* shell = GetParam().shell == Shell::bash ? "bash" : "dash";
    if (!command_installed(shell)) MISSING_REAL_PART(std::string(shell) + " is not installed");
    bin_ = pane_->path("bin");
    std::filesystem::create_directory(bin_);
    // The shell finds the program by its name; in an emulated build that
    // name is a script that hands the process to the emulator.
    if (emulated_build()) {
      std::ofstream(bin_ + "/matrix_report")
          << "#!/bin/sh\nexec " << program_command_line(program_path()) << " \"$@\"\n";
      std::filesystem::permissions(bin_ + "/matrix_report", std::filesystem::perms::owner_all);
    } else {
      std::filesystem::create_symlink(program_path(), bin_ + "/matrix_report");
    }
    pipe_.emplace(work_ + "/ishodnii.txt");

    std::ofstream script(pane_->path("shell.sh"));
    script << "cd " << shell_quoted(work_) << " || exit 1\n"
           << "PATH=" << shell_quoted(bin_) << ":$PATH PS1='$ ' INPUTRC=/dev/null\n"
           << "export PATH PS1 INPUTRC\n"
           << "unset ENV HISTFILE\n"
           << (GetParam().shell == Shell::bash ? "exec bash --norc --noprofile -i\n"
                                               : "exec dash -i\n");
    script.close();
    ASSERT_TRUE(pane_->start(pane_->path("shell.sh")));
    shell_pid_ = std::atol(pane_->display("#{pane_pid}").c_str());
    tty_ = pane_->display("#{pane_tty}");
    ASSERT_TRUE(wait_until([&] { return pane_->rows()[0] == "$"; }, run_limit))
        << "no prompt: " << testing::PrintToString(pane_->rows());
  }

  void TearDown() override {
    if (pane_ && program_pid_ > 0 && !gone(program_pid_)) kill(program_pid_, SIGKILL);
  }

  // Types `line` and Enter into the shell.
  void type(const std::string& line) const {
    pane_->send_keys("-l " + shell_quoted(line));
    pane_->send_keys("Enter");
  }

  // The terminal's settings as `stty -a` in the pane would print them.
  std::string settings_now() const { return command_output("stty -a -F " + shell_quoted(tty_)); }

  bool program_stopped() const {
    return wait_until(
        [&] {
          const auto stat = process_stat(program_pid_);
          return stat && stat->state == 'T';
        },
        run_limit);
  }

  std::string file(std::string_view name) const { return pane_->folder().read(name); }

  std::optional<InputPipe> pipe_;
  std::string bin_;
  std::string tty_;
  long shell_pid_ = -1;
  long program_pid_ = -1;
  bool connected_ = false;
};

// The line that starts or ends the job, followed by what keeps its status
// and the settings after it. A `wait` may return at once for a job that is
// still stopped (status 128 + a stop signal: 147 to 150) before the signal
// that ends it has come: it is asked again.
std::string with_status_kept(const std::string& line) {
  const std::string keep =
      "s=$?; while [ $s -ge 147 ] && [ $s -le 150 ]; do wait %1 2>/dev/null; s=$?; done; "
      "stty -a > ../after; echo $s > ../status.part; mv ../status.part ../status";
  return line + (line.back() == '&' ? " " : "; ") + keep;
}

TEST_P(JobControl, EndsAsAUserExpects) {
  const JobRow& row = GetParam();
  const std::string then = row.then;
  std::string first = std::string(row.setup).empty() ? "" : std::string(row.setup) + "; ";
  first += "stty -a > ../before; " + std::string(row.start);
  type(then.empty() ? with_status_kept(first) : first);

  ASSERT_TRUE(wait_until(
      [&] {
        program_pid_ = program_in_session(shell_pid_);
        return program_pid_ > 0;
      },
      run_limit))
      << "the job did not start: " << testing::PrintToString(pane_->rows());
  ASSERT_TRUE(pane_->file_once_there("before", run_limit)) << "no settings before the job";
  const std::string before = file("before");

  // The job reaches its waiting point: stopped by the terminal, or the sum
  // section shown and the vector awaited.
  if (row.event == Event::stopped_by_terminal) {
    ASSERT_TRUE(program_stopped()) << "the terminal did not stop the job";
  } else {
    ASSERT_TRUE(pipe_->connect(run_limit)) << "the job did not open its input";
    connected_ = true;
    ASSERT_TRUE(pipe_->write(input_before));
    const Rows report = report_rows();
    const Rows head(report.begin(), report.begin() + rows_before);
    ASSERT_TRUE(wait_until([&] { return find_rows(pane_->rows(), head, 0) >= 0; }, run_limit))
        << testing::PrintToString(pane_->rows());
    ASSERT_TRUE(wait_until_reading(static_cast<pid_t>(program_pid_), run_limit));
  }
  // A job in the foreground has the screen's settings; any other leaves the
  // terminal's own alone. (A job stopped at once leaves the shell at its
  // prompt, whose line editing has settings of its own: see below.)
  if (row.event != Event::stopped_by_terminal) {
    const std::string waiting = settings_now();
    if (row.screen_settings_while_waiting) {
      EXPECT_NE(waiting.find("-opost"), std::string::npos) << waiting;
      EXPECT_NE(waiting.find("-echo "), std::string::npos) << waiting;
    } else {
      EXPECT_EQ(waiting, before) << "a job that is not in the foreground changed the settings";
    }
  }

  switch (row.event) {
    case Event::none:
    case Event::stopped_by_terminal:
      break;
    case Event::held_signal:
      pane_->send_keys("C-s");
      ASSERT_TRUE(pane_->output_stopped(run_limit))
          << "the stop key did not stop the terminal's output";
      ASSERT_TRUE(pipe_->write(input_after));
      pipe_->close();
      ASSERT_TRUE(
          wait_until([&] { return asleep_in_write(static_cast<pid_t>(program_pid_)); }, run_limit))
          << "the job's output was not held up by the stop key";
      ASSERT_EQ(kill(static_cast<pid_t>(program_pid_), row.signal), 0);
      EXPECT_TRUE(wait_until([&] { return gone(program_pid_); }, run_limit))
          << "the signal did not end the job while its output was held";
      pane_->send_keys("C-q");
      break;
    case Event::suspend:
      pane_->send_keys("C-z");
      ASSERT_TRUE(program_stopped()) << "Ctrl-Z did not stop the job";
      break;
  }
  // What the shell finds while the job is stopped (dash puts nothing back
  // of its own).
  if (row.event == Event::stopped_by_terminal || row.event == Event::suspend) {
    type("stty -a > ../stopped.part && mv ../stopped.part ../stopped");
    ASSERT_TRUE(pane_->file_once_there("stopped", run_limit));
    EXPECT_EQ(file("stopped"), before) << "settings while the job is stopped";
  }

  if (!then.empty()) type(with_status_kept(then));
  // A run that goes on reads the rest (all of it, when the terminal stopped
  // it before it opened its input); one that has ended reads nothing.
  if (!connected_ && row.result == Result::complete) {
    ASSERT_TRUE(pipe_->connect(run_limit)) << "the job did not open its input";
    ASSERT_TRUE(pipe_->write(input_before));
  }
  pipe_->write(input_after);
  pipe_->close();

  ASSERT_EQ(pane_->file_once_there("status", run_limit).value_or("none"), row.status)
      << testing::PrintToString(pane_->rows());
  EXPECT_TRUE(wait_until([&] { return gone(program_pid_); }, run_limit));
  EXPECT_EQ(file("after"), before) << "settings after the job";

  const std::string result_path = work_ + "/rezultat.txt";
  switch (row.result) {
    case Result::complete:
      EXPECT_EQ(read_file(result_path), golden_report("typical").result);
      break;
    case Result::partial:
      ASSERT_TRUE(std::filesystem::exists(result_path));
      EXPECT_NE(read_file(result_path), golden_report("typical").result);
      break;
    case Result::absent:
      EXPECT_FALSE(std::filesystem::exists(result_path));
      break;
  }
  if (*row.empty_file != '\0') {
    ASSERT_TRUE(std::filesystem::exists(work_ + "/" + row.empty_file)) << row.empty_file;
    EXPECT_EQ(read_file(work_ + "/" + row.empty_file), "");
  }

  // A complete report is on the screen: its sum section, and the rest
  // right below it, or after the shell's lines when the job was suspended.
  if (row.result == Result::complete) {
    const Rows report = report_rows();
    const Rows head(report.begin(), report.begin() + rows_before);
    const Rows tail(report.begin() + rows_before, report.end());
    const Rows shown = pane_->settled_rows();
    const long head_at = find_rows(shown, head, 0);
    ASSERT_GE(head_at, 0) << testing::PrintToString(shown);
    const long tail_at = find_rows(shown, tail, static_cast<std::size_t>(head_at) + rows_before);
    ASSERT_GE(tail_at, 0) << testing::PrintToString(shown);
    if (row.event == Event::none) {
      EXPECT_EQ(tail_at, head_at + static_cast<long>(rows_before)) << testing::PrintToString(shown);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shells, JobControl, testing::ValuesIn(job_rows), case_name);

}  // namespace
