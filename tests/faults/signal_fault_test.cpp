// Signals during a run with no terminal. The input comes through a named
// pipe, so the test knows where the program stands when the signal comes:
// waiting for the rest of the matrix, or for the vector after the sum
// section has been shown.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <csignal>
#include <ostream>
#include <string>
#include <tuple>

#include "tests/faults/fault_support.h"
#include "tests/support/case_name.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using std::chrono::seconds;

constexpr std::size_t header_tokens = 2;

struct Stage {
  const char* name;
  std::size_t values_before;   // matrix values fed before the signal
  std::size_t shown_before;    // screen bytes shown by then
  std::size_t shown_at_break;  // ... up to the statement that finds the break
  std::size_t result_before;   // result bytes handed to the file by then
};

// Waiting for the rest of the matrix nothing has been shown yet and the
// first hand-over is the first dashed line. Waiting for the vector, the sum
// section (166 bytes) is on the screen and its first 128 bytes are in the
// result file; the next hand-over is the first line of 19 spaces.
constexpr std::array stages = {
    Stage{"matrix_load", 50, 0, 58, 0},
    Stage{"vector_read", 100, 166, 187, 128},
};

// Starts the program on a named-pipe input and feeds it the header and the
// first values of the stage, then waits until the program has shown what it
// shows by then and waits for more input.
class PipedRun {
 public:
  explicit PipedRun(const Stage& stage) : input_(dir_.file("ishodnii.txt")), stage_(stage) {}

  ::testing::AssertionResult start() {
    run_ = start_program(dir_.path());
    if (!input_.connect(seconds(10))) return ::testing::AssertionFailure() << "no reader came";
    const auto& tokens = full_report_tokens();
    if (!input_.write(join_tokens(tokens, 0, header_tokens + stage_.values_before))) {
      return ::testing::AssertionFailure() << "the program stopped reading";
    }
    // With no terminal the screen's bytes are gathered and reach standard
    // output only at the end, so where the run stands is told by its input:
    // once the program waits for more, it has read all it was fed, made the
    // hand-overs (and their break checks) up to there, and the next
    // hand-over is the stage's.
    if (!wait_until_reading(run_.pid, seconds(10))) {
      return ::testing::AssertionFailure() << "the program is not waiting for its input";
    }
    return ::testing::AssertionSuccess();
  }

  // Feeds the rest of the input, closes it and waits for the end.
  RunOutcome finish(bool feed_rest) {
    if (feed_rest) {
      const auto& tokens = full_report_tokens();
      input_.write(join_tokens(tokens, header_tokens + stage_.values_before, tokens.size()));
    }
    input_.close();
    return finish_program(run_);
  }

  pid_t pid() const { return run_.pid; }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  InputPipe input_;
  Stage stage_;
  StartedProgram run_;
};

struct Termination {
  const char* name;
  int signal;
};

void PrintTo(const Stage& stage, std::ostream* out) { *out << stage.name; }
void PrintTo(const Termination& termination, std::ostream* out) { *out << termination.name; }

class BreakDuringRun : public ::testing::TestWithParam<Stage> {};

TEST_P(BreakDuringRun, Ends255WithTheMarkAndWholeBlocksOnly) {
  const Stage& stage = GetParam();
  PipedRun piped(stage);
  ASSERT_TRUE(piped.start());
  ASSERT_EQ(kill(piped.pid(), SIGINT), 0);
  const RunOutcome run = piped.finish(true);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, 255);
  // The statement that finds the break is shown whole, then the mark; no
  // report line.
  EXPECT_EQ(run.output, full_report().screen.substr(0, stage.shown_at_break) + "^C\r\n");
  EXPECT_EQ(piped.dir().read("rezultat.txt"), full_report().result.substr(0, stage.result_before));
}

INSTANTIATE_TEST_SUITE_P(Stages, BreakDuringRun, ::testing::ValuesIn(stages), case_name);

constexpr std::array terminations = {
    Termination{"SIGTERM", SIGTERM},
    Termination{"SIGHUP", SIGHUP},
};

class TerminationDuringRun : public ::testing::TestWithParam<std::tuple<Termination, Stage>> {};

// With no terminal there are no settings to put back, but the screen's
// bytes gathered so far are handed to standard output; then the signal's
// own action ends the process, and nothing more is shown or written.
TEST_P(TerminationDuringRun, EndsByThatSignal) {
  const auto& [termination, stage] = GetParam();
  PipedRun piped(stage);
  ASSERT_TRUE(piped.start());
  ASSERT_EQ(kill(piped.pid(), termination.signal), 0);
  const RunOutcome run = piped.finish(false);
  EXPECT_EQ(run.signal, termination.signal);
  EXPECT_EQ(run.exit_status, -1);
  EXPECT_EQ(run.output, full_report().screen.substr(0, stage.shown_before));
  EXPECT_EQ(piped.dir().read("rezultat.txt"), full_report().result.substr(0, stage.result_before));
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationDuringRun,
                         ::testing::Combine(::testing::ValuesIn(terminations),
                                            ::testing::ValuesIn(stages)),
                         case_name);

}  // namespace
