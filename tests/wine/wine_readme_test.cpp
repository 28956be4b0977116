// The README's steps for running the Windows program under wine by hand,
// run as they are written there: a shell runs the README's block of them
// (the one that links drive F:) from the top of a tree laid out as the
// repository is after the Windows build (the example input, the program
// where that build leaves it: for the 32-bit one, build/windows-i686/ on
// the program's line, as the README says), for a user whose wine has never
// run (a home folder of its own, no WINEPREFIX, none of wine's settings).
// The steps must make the prefix, wine's own (64-bit, which runs both
// programs) or, for the 32-bit program, the README's 32-bit one after its
// line that asks for it; give drive F: the example's folder and leave the
// report there, saying nothing but the program's output and wine's two
// lines on the prefix it made; and, run again after drive F: was left
// linked to another folder, take drive F: over and say the program's
// output alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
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

// The prefix that the steps make: the README's block that the user runs
// first to choose it (marked by what it holds; none: wine's own), its
// folder under the home folder, and the width that it must have.
struct PrefixCase {
  const char* name;
  const char* chosen_by;
  const char* folder;
  const char* made_arch;
};

// Its name in ctest's and GoogleTest's lines.
void PrintTo(const PrefixCase& prefix_case, std::ostream* out) { *out << prefix_case.name; }

constexpr PrefixCase wines_own = {"wines_own", nullptr, ".wine", "win64"};
constexpr PrefixCase asked_32_bit = {"asked_32_bit", "WINEARCH=win32", ".wine32", "win32"};

// The 32-bit prefix for the 32-bit program only: it runs no other.
std::vector<PrefixCase> prefix_cases() {
  if (std::string(WINE_TEST_ARCH) == "win32") return {wines_own, asked_32_bit};
  return {wines_own};
}

// The build folder's name: where the README's steps find the program.
std::string build_folder() {
  return fs::path(program_path()).parent_path().parent_path().filename().string();
}

// `said` without its leading lines that wine begins with "wine: ", and
// their count.
std::string without_wines_lines(const std::string& said, int& wines_lines) {
  std::size_t at = 0;
  wines_lines = 0;
  while (said.compare(at, 6, "wine: ") == 0) {
    const std::size_t end = said.find('\n', at);
    if (end == std::string::npos) break;
    at = end + 1;
    ++wines_lines;
  }
  return said.substr(at);
}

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

class ReadmeWineSteps : public testing::TestWithParam<PrefixCase> {
 protected:
  void SetUp() override {
    if (!wine_installed()) MISSING_REAL_PART("wine is not installed");
    fs::create_directories(tree_.path() / "examples");
    fs::copy_file(source_root() + "/examples/ishodnii.txt",
                  tree_.path() / "examples" / "ishodnii.txt");
    const fs::path folder = tree_.path() / "build" / build_folder() / "program";
    fs::create_directories(folder);
    fs::create_symlink(fs::absolute(program_path()), folder / "matrix_report.exe");
  }

  void TearDown() override {
    const std::string stop =
        "WINEPREFIX=" + shell_quoted(prefix().string()) + " wineserver -k >/dev/null 2>&1";
    if (fs::exists(prefix())) std::system(stop.c_str());
  }

  // The prefix's registry as wine's server writes it when it stops, which
  // it does a few seconds after the last program.
  std::string registry_when_saved() const {
    const std::string wait =
        "WINEPREFIX=" + shell_quoted(prefix().string()) + " wineserver -w >/dev/null 2>&1";
    std::system(wait.c_str());
    return read_file((prefix() / "system.reg").string());
  }

  fs::path prefix() const { return home_.path() / GetParam().folder; }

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
          for (const char* setting : {"WINEPREFIX", "WINEARCH", "WINEDEBUG", "WINEDLLOVERRIDES"}) {
            unsetenv(setting);
          }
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

TEST_P(ReadmeWineSteps, RunTheExampleInANewPrefixAndAgainOverAnOldDriveF) {
  const std::vector<std::string> blocks = readme_blocks_with("dosdevices/f:");
  ASSERT_EQ(blocks.size(), 1u) << "the README has no one block of wine steps";
  std::string steps = blocks.front();
  if (GetParam().chosen_by != nullptr) {
    const std::vector<std::string> choice = readme_blocks_with(GetParam().chosen_by);
    ASSERT_EQ(choice.size(), 1u) << "the README has no one block with " << GetParam().chosen_by;
    steps = choice.front() + steps;
  }
  const std::string written = "build/windows/program/matrix_report.exe";
  const std::size_t program_line = steps.find(written);
  ASSERT_NE(program_line, std::string::npos) << steps;
  steps.replace(program_line, written.size(),
                "build/" + build_folder() + "/program/matrix_report.exe");
  const GoldenReport typical = golden_report("typical");
  ASSERT_EQ(read_file((tree_.path() / "examples" / "ishodnii.txt").string()), typical.input);

  const RunOutcome first = run_steps(steps);
  ASSERT_EQ(first.exit_status, 0) << steps << "said:\n" << first.output;
  EXPECT_TRUE(fs::is_directory(prefix() / "drive_c")) << "no wine prefix made";
  EXPECT_NE(registry_when_saved().find(std::string("\n#arch=") + GetParam().made_arch + "\n"),
            std::string::npos)
      << "the prefix is not " << GetParam().made_arch;
  EXPECT_EQ(example_result(), typical.result) << "said:\n" << first.output;
  // What the user sees: the program's output, after wine's lines on the
  // prefix that it made.
  int wines_lines = 0;
  EXPECT_EQ(without_wines_lines(first.output, wines_lines), typical.screen);
  EXPECT_LE(wines_lines, 2) << first.output;

  // Drive F: left linked to another folder with another input.
  TempDir old;
  old.write("ishodnii.txt", golden_report("none_replaced").input);
  fs::remove(tree_.path() / "examples" / "rezultat.txt");
  fs::remove(prefix() / "dosdevices" / "f:");
  fs::create_directory_symlink(old.path(), prefix() / "dosdevices" / "f:");
  const RunOutcome again = run_steps(steps);
  ASSERT_EQ(again.exit_status, 0) << steps << "said:\n" << again.output;
  EXPECT_EQ(example_result(), typical.result) << "said:\n" << again.output;
  EXPECT_EQ(again.output, typical.screen) << "more than the program's output";
  EXPECT_FALSE(old.exists("rezultat.txt")) << "the run used the old drive F:";
  EXPECT_FALSE(fs::exists(old.path() / "examples")) << "a link was made inside the old folder";
}

INSTANTIATE_TEST_SUITE_P(Prefixes, ReadmeWineSteps, testing::ValuesIn(prefix_cases()),
                         [](const testing::TestParamInfo<PrefixCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
