// The command line: a lone --help or --version is answered on standard
// output with status 0 and leaves the folder exactly as it was (no result
// file made or emptied); a command line whose first argument begins with
// --check is the check's (tests/check); every other command line runs the
// full report as if there were none.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"
#include "tests/support/usage_lines.h"
#include "tests/system/system_support.h"

namespace fs = std::filesystem;

namespace {

enum class Expect { usage, version, full_report };

struct CommandLine {
  const char* name;
  std::vector<std::string> arguments;
  Expect expect;
};

const CommandLine command_lines[] = {
    {"help", {"--help"}, Expect::usage},
    {"version", {"--version"}, Expect::version},
    // Not exactly one known option: ignored.
    {"no_arguments", {}, Expect::full_report},
    {"help_then_more", {"--help", "extra"}, Expect::full_report},
    {"version_second", {"input", "--version"}, Expect::full_report},
    {"both_options", {"--help", "--version"}, Expect::full_report},
    {"help_upper_case", {"--HELP"}, Expect::full_report},
    {"short_help", {"-h"}, Expect::full_report},
    {"help_without_dashes", {"help"}, Expect::full_report},
    {"version_with_value", {"--version=1"}, Expect::full_report},
    {"help_with_space", {"--help "}, Expect::full_report},
    {"empty_argument", {""}, Expect::full_report},
    // Only a first argument that begins with --check is the check's; a
    // misspelt one runs the report.
    {"check_misspelt", {"--chek"}, Expect::full_report},
    {"check_one_dash", {"-check"}, Expect::full_report},
    {"check_upper_case", {"--CHECK"}, Expect::full_report},
    {"check_second", {"ishodnii.txt", "--check"}, Expect::full_report},
};

void PrintTo(const CommandLine& line, std::ostream* out) { *out << line.name; }

// Every file of `folder` with its bytes.
std::map<std::string, std::string> contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = read_file(entry.path().string());
  }
  return files;
}

// The usage: what the program reads and writes, the options, the exit
// status with the codes met most, and where to read more, as plain lines
// of at most 80 columns (no screen control, no CR).
void expect_usage(const std::string& text) {
  EXPECT_TRUE(text.starts_with("Usage: matrix_report")) << text;
  for (const char* mention : {"ishodnii.txt", "rezultat.txt", "working", "--help", "--version",
                              "Exit status", "matrix_report(1)"}) {
    EXPECT_NE(text.find(mention), std::string::npos) << "no \"" << mention << "\" in\n" << text;
  }
  expect_usage_lines(text, "\n");
}

class Options : public ::testing::TestWithParam<std::tuple<CommandLine, StartingFolder>> {};

TEST_P(Options, OnlyALoneKnownOptionIsAnswered) {
  const auto& [line, start] = GetParam();
  TempDir dir;
  prepare_folder(dir.path(), start);
  const std::map<std::string, std::string> before = contents(dir.path());
  const RunOutcome run =
      run_command(dir.path(), program_command(program_path(), line.arguments)).run;

  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, 0);
  switch (line.expect) {
    case Expect::usage:
      expect_usage(run.output);
      break;
    case Expect::version:
      EXPECT_EQ(run.output, "matrix_report " MATRIX_REPORT_VERSION "\n");
      break;
    case Expect::full_report:
      EXPECT_EQ(run.output, full_report().screen);
      EXPECT_EQ(dir.read("rezultat.txt"), full_report().result);
      return;
  }
  EXPECT_EQ(contents(dir.path()), before) << "an answered option changed the folder";
}

INSTANTIATE_TEST_SUITE_P(CommandLines, Options,
                         ::testing::Combine(::testing::ValuesIn(command_lines),
                                            ::testing::ValuesIn(starting_folders)),
                         case_name);

// --version prints the project's version; the manual page and the
// package's changelog must name the same one.
TEST(Version, ManualPageAndChangelogNameTheProjectsVersion) {
  const std::string page = read_file(source_root() + "/doc/matrix_report.1");
  const std::string page_head = page.substr(0, page.find('\n'));
  EXPECT_TRUE(page_head.starts_with(".TH MATRIX_REPORT 1 ")) << page_head;
  EXPECT_TRUE(page_head.ends_with(" \"matrix_report " MATRIX_REPORT_VERSION "\" \"User Commands\""))
      << page_head;

  const std::string changelog = read_file(source_root() + "/packaging/changelog");
  EXPECT_TRUE(changelog.starts_with("matrix-report (" MATRIX_REPORT_VERSION ") "))
      << changelog.substr(0, changelog.find('\n'));
}

}  // namespace
