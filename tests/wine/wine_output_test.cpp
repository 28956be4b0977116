// Standard output that cannot take the screen's bytes, for the Windows
// program under wine with no console. The run goes on to its end and the
// result file is complete. A reader that has gone, or a standard output the
// program was started without, changes nothing else; any other refusal is
// named on standard error in one line and costs a normal end its status.
// Standard output that is the result file itself is never written over it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/golden_files.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/wine/wine_run.h"

namespace {

const std::string named = "matrix_report: standard output: ";

struct OutputCase {
  const char* name;
  // Runs in the child after its standard output has become the test's
  // pipe, with the path of the file that takes its standard error.
  std::function<void()> redirect;
  int status;
  bool refusal_named;
};

void PrintTo(const OutputCase& c, std::ostream* out) { *out << c.name; }

void output_to_full_device() {
  const int fd = open("/dev/full", O_WRONLY);
  dup2(fd, 1);
  close(fd);
}

// The test's own end of the pipe is closed before the program writes.
void output_to_pipe_without_reader() {
  int ends[2];
  if (pipe(ends) != 0) return;
  close(ends[0]);
  dup2(ends[1], 1);
  close(ends[1]);
}

void no_output() { close(1); }

const std::array<OutputCase, 3> output_cases{{
    {"full_device", output_to_full_device, 101, true},
    {"reader_gone", output_to_pipe_without_reader, 0, false},
    {"started_without_it", no_output, 0, false},
}};

class WineStandardOutput : public testing::TestWithParam<OutputCase> {
 protected:
  void SetUp() override { REQUIRE_WINE(); }
};

TEST_P(WineStandardOutput, RefusalCostsOnlyANormalEndsStatus) {
  const OutputCase& c = GetParam();
  const GoldenReport golden = golden_report("typical");
  TempDir dir;
  TempDir messages;
  dir.write("ishodnii.txt", golden.input);
  const DriveF drive(dir.path());
  const std::string errors = messages.file("stderr");
  StartedProgram started = start_command(dir.path().string(), {"wine", program_path()}, [&] {
    const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 2);
    close(fd);
    c.redirect();
  });
  const RunOutcome run = finish_program(started, std::chrono::seconds(60));
  EXPECT_EQ(run.exit_status, c.status);
  EXPECT_EQ(dir.read("rezultat.txt"), golden.result);
  const std::string said = messages.read("stderr");
  const auto at = said.find(named);
  if (c.refusal_named) {
    ASSERT_NE(at, std::string::npos) << said;
    const auto end = said.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "one line, ended by CR LF";
    EXPECT_EQ(said.find(named, at + 1), std::string::npos) << "named once";
  } else {
    EXPECT_EQ(at, std::string::npos) << said;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, WineStandardOutput, testing::ValuesIn(output_cases), case_name);

// Standard output that is the result file itself, truncated or appended
// to: the result file holds exactly the report, standard error says once
// that the screen's copy is left out and takes a run-time error's line,
// and the status is the run's own.
struct SameFileCase {
  const char* name;
  const char* golden;
  int flags;  // besides O_WRONLY | O_CREAT
};

void PrintTo(const SameFileCase& c, std::ostream* out) { *out << c.name; }

const std::array<SameFileCase, 3> same_file_cases{{
    {"truncated", "typical", O_TRUNC},
    {"appended", "typical", O_APPEND},
    {"run_time_error", "invalid_vector_token", O_TRUNC},
}};

class WineOutputIsResult : public testing::TestWithParam<SameFileCase> {
 protected:
  void SetUp() override { REQUIRE_WINE(); }
};

TEST_P(WineOutputIsResult, NeverWritesOverTheReport) {
  const SameFileCase& c = GetParam();
  const GoldenReport golden = golden_report(c.golden);
  TempDir dir;
  TempDir messages;
  dir.write("ishodnii.txt", golden.input);
  dir.write("rezultat.txt", "an old report, longer than 33 bytes");
  const DriveF drive(dir.path());
  const std::string errors = messages.file("stderr");
  const std::string result = dir.file("rezultat.txt");
  StartedProgram started = start_command(dir.path().string(), {"wine", program_path()}, [&] {
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int out = open(result.c_str(), O_WRONLY | O_CREAT | c.flags, 0644);
    dup2(err, 2);
    dup2(out, 1);
    close(err);
    close(out);
  });
  const RunOutcome run = finish_program(started, std::chrono::seconds(60));
  EXPECT_EQ(run.exit_status, golden.status);
  EXPECT_EQ(dir.read("rezultat.txt"), golden.result);
  const std::string said = messages.read("stderr");
  const std::string left_out =
      "matrix_report: standard output is the result file: the screen's copy is left out\r\n";
  const auto at = said.find(left_out);
  ASSERT_NE(at, std::string::npos) << said;
  EXPECT_EQ(said.find(left_out, at + 1), std::string::npos) << "said once";
  if (golden.status != 0) {
    const std::string report = golden.screen.substr(golden.screen.size() - 33);
    EXPECT_NE(said.find(report, at + left_out.size()), std::string::npos) << said;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, WineOutputIsResult, testing::ValuesIn(same_file_cases), case_name);

}  // namespace
