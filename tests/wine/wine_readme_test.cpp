// The README's steps for running the Windows program under wine by hand,
// run as they are written there: a shell runs the README's block of them
// (the one that links drive F:) from the top of a tree laid out as the
// repository is after the Windows build (the example input, the program
// where that build leaves it), for a user whose wine has never run (a home
// folder of its own, no WINEPREFIX). The steps must make the prefix, give
// drive F: the example's folder and leave the report there; and, run again
// after drive F: was left linked to another folder, take drive F: over.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/golden_files.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_pane.h"
#include "tests/wine/wine_run.h"

namespace fs = std::filesystem;

namespace {

// The README's code blocks (lines indented by four spaces) that hold
// `mark`, each without its indent.
std::vector<std::string> readme_blocks_with(const std::string& mark) {
  std::istringstream lines(read_file(source_root() + "/README.md"));
  std::vector<std::string> blocks;
  std::string block;
  const auto close = [&] {
    if (block.find(mark) != std::string::npos) blocks.push_back(block);
    block.clear();
  };
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("    ")) {
      block += line.substr(4) + "\n";
    } else {
      close();
    }
  }
  close();
  return blocks;
}

class ReadmeWineSteps : public testing::Test {
 protected:
  void SetUp() override {
    if (!wine_installed()) MISSING_REAL_PART("wine is not installed");
    fs::create_directories(tree_.path() / "examples");
    fs::copy_file(source_root() + "/examples/ishodnii.txt",
                  tree_.path() / "examples" / "ishodnii.txt");
    fs::create_directories(tree_.path() / "build" / "windows" / "program");
    fs::create_symlink(fs::absolute(program_path()),
                       tree_.path() / "build" / "windows" / "program" / "matrix_report.exe");
  }

  void TearDown() override {
    const std::string stop =
        "WINEPREFIX=" + shell_quoted(prefix().string()) + " wineserver -k >/dev/null 2>&1";
    if (fs::exists(prefix())) std::system(stop.c_str());
  }

  fs::path prefix() const { return home_.path() / ".wine"; }

  // The example folder's result file; empty when there is none.
  std::string example_result() const {
    const fs::path result = tree_.path() / "examples" / "rezultat.txt";
    return fs::exists(result) ? read_file(result.string()) : std::string();
  }

  // Runs `steps` with sh -e from the top of the tree; its exit status, and
  // what it said on both outputs.
  RunOutcome run_steps(const std::string& steps) {
    home_.write("steps.sh", steps);
    const std::string said = home_.file("said");
    const std::string home = home_.path().string();
    StartedProgram started =
        start_command(tree_.path().string(), {"sh", "-e", home_.file("steps.sh")}, [&] {
          setenv("HOME", home.c_str(), 1);
          unsetenv("WINEPREFIX");
          setenv("WINEDEBUG", "-all", 1);
          const int fd = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
          dup2(fd, 1);
          dup2(fd, 2);
          close(fd);
        });
    RunOutcome run = finish_program(started, std::chrono::seconds(240));
    run.output = home_.read("said");
    return run;
  }

  TempDir home_;
  TempDir tree_;
};

TEST_F(ReadmeWineSteps, RunTheExampleInANewPrefixAndAgainOverAnOldDriveF) {
  const std::vector<std::string> blocks = readme_blocks_with("dosdevices/f:");
  ASSERT_EQ(blocks.size(), 1u) << "the README has no one block of wine steps";
  const std::string& steps = blocks.front();
  const GoldenReport typical = golden_report("typical");
  ASSERT_EQ(read_file((tree_.path() / "examples" / "ishodnii.txt").string()), typical.input);

  const RunOutcome first = run_steps(steps);
  ASSERT_EQ(first.exit_status, 0) << steps << "said:\n" << first.output;
  EXPECT_TRUE(fs::is_directory(prefix() / "drive_c")) << "no wine prefix made";
  EXPECT_EQ(example_result(), typical.result) << "said:\n" << first.output;

  // Drive F: left linked to another folder with another input.
  TempDir old;
  old.write("ishodnii.txt", golden_report("none_replaced").input);
  fs::remove(tree_.path() / "examples" / "rezultat.txt");
  fs::remove(prefix() / "dosdevices" / "f:");
  fs::create_directory_symlink(old.path(), prefix() / "dosdevices" / "f:");
  const RunOutcome again = run_steps(steps);
  ASSERT_EQ(again.exit_status, 0) << steps << "said:\n" << again.output;
  EXPECT_EQ(example_result(), typical.result) << "said:\n" << again.output;
  EXPECT_FALSE(old.exists("rezultat.txt")) << "the run used the old drive F:";
  EXPECT_FALSE(fs::exists(old.path() / "examples")) << "a link was made inside the old folder";
}

}  // namespace
