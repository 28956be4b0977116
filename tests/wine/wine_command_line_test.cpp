// The Windows program's answers to its two options under wine: the usage
// names the files on drive F: and the way to make a folder drive F:, lists
// the codes met most and points to the README beside the program (no
// manual page ships with it). Neither answer touches a file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/usage_lines.h"
#include "tests/wine/wine_run.h"

namespace {

class WineOptions : public testing::Test {
 protected:
  void SetUp() override { REQUIRE_WINE(); }

  // The program's answer to `option`, run in an empty folder that is
  // drive F:, which must stay empty.
  RunOutcome answer_to(const std::string& option) {
    const DriveF drive(dir_.path());
    StartedProgram started =
        start_command(dir_.path().string(), {"wine", program_path(), option}, [] {
          const int null_fd = open("/dev/null", O_WRONLY);
          dup2(null_fd, 2);
        });
    RunOutcome run = finish_program(started, std::chrono::seconds(60));
    EXPECT_TRUE(std::filesystem::is_empty(dir_.path())) << "an answered option made a file";
    return run;
  }

  TempDir dir_;
};

TEST_F(WineOptions, HelpDescribesTheWindowsProgram) {
  const RunOutcome run = answer_to("--help");
  EXPECT_EQ(run.exit_status, 0);
  const std::string& text = run.output;
  EXPECT_TRUE(
      text.starts_with("Usage: matrix_report [--help | --version | --check [--] [NAME]...\n"
                       "                     | --verify [--] [NAME]...]\n"))
      << text;
  for (const char* mention : {"F:\\ishodnii.txt", "F:\\rezultat.txt", "subst F:", "--version",
                              "Exit status", "README.txt"}) {
    EXPECT_NE(text.find(mention), std::string::npos) << "no \"" << mention << "\" in\n" << text;
  }
  for (const char* absent : {"matrix_report(1)", "manual page", "working directory"}) {
    EXPECT_EQ(text.find(absent), std::string::npos) << "\"" << absent << "\" in\n" << text;
  }
  expect_usage_lines(text, "\n");
}

TEST_F(WineOptions, VersionIsOneLine) {
  const RunOutcome run = answer_to("--version");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(run.output.starts_with("matrix_report ")) << run.output;
  EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
}

}  // namespace
