// The built program with --check, in a real folder: the same lines and
// status as on the memory host, and the folder's listing, bytes and times
// exactly as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/golden_files.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct Entry {
  std::string bytes;  // empty for a folder
  bool folder;
  long modified_ns;
  bool operator==(const Entry&) const = default;
};

std::map<std::string, Entry> listing(const fs::path& folder) {
  std::map<std::string, Entry> entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    struct stat info {};
    stat(entry.path().c_str(), &info);
    const bool is_folder = entry.is_directory();
    entries[entry.path().filename().string()] = {
        is_folder ? std::string() : read_file(entry.path().string()), is_folder,
        info.st_mtim.tv_sec * 1000000000L + info.st_mtim.tv_nsec};
  }
  return entries;
}

RunOutcome run_check_in(const TempDir& dir) {
  StartedProgram run =
      start_command(dir.path().string(), program_command(program_path(), {"--check"}));
  return finish_program(run);
}

struct ProgramCase {
  const char* name;
  const char* input;  // nullptr: no input file; "/": a folder in its place
  bool old_result;
  int status;
  const char* output;
};

const ProgramCase program_cases[] = {
    {"decimal_comma", "2 3\n1 2 3\n4 5 1,5\n", true, 106,
     "ishodnii.txt:3:5: \"1,5\" is not a number (a decimal point is \".\"); the report stops "
     "here with run-time error 106 at 0000:00BB, reading a matrix value (row 2, column 3)\n"},
    {"completes", "2 2\n1 -2\n3 -4\n5 6\n", false, 0,
     "ishodnii.txt: the report completes: a 2 by 2 matrix, 4 matrix values and 2 vector values "
     "read; 1 column would be replaced by the vector; status 0\n"},
    {"no_input", nullptr, true, 2,
     "ishodnii.txt: there is no such file (its name is matched in any case); the report stops "
     "here with run-time error 2 at 0000:0031, opening the input file\n"},
    {"folder_as_input", "/", false, 5,
     "ishodnii.txt: this is a folder, where the input file should be; the report stops here "
     "with run-time error 5 at 0000:0031, opening the input file\n"},
};

void PrintTo(const ProgramCase& c, std::ostream* out) { *out << c.name; }

class CheckProgram : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(CheckProgram, PrintsTheDiagnosisAndChangesNothing) {
  const ProgramCase& c = GetParam();
  TempDir dir;
  if (c.input != nullptr && std::string(c.input) == "/") {
    fs::create_directory(dir.path() / "ishodnii.txt");
  } else if (c.input != nullptr) {
    dir.write("ishodnii.txt", c.input);
  }
  if (c.old_result) dir.write("rezultat.txt", std::string(300, 'x'));
  const std::map<std::string, Entry> before = listing(dir.path());

  const RunOutcome run = run_check_in(dir);

  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, c.status);
  EXPECT_EQ(run.output, c.output);
  EXPECT_EQ(listing(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Runs, CheckProgram, ::testing::ValuesIn(program_cases), case_name);

// Every golden input: the status the report ends with, and a case-blind
// name found as the report finds it.
TEST(CheckProgramGolden, StatusOfEveryReport) {
  for (const std::string& name : golden_cases()) {
    const GoldenReport golden = golden_report(name);
    TempDir dir;
    dir.write("ISHODNII.TXT", golden.input);
    const std::map<std::string, Entry> before = listing(dir.path());
    const RunOutcome run = run_check_in(dir);
    EXPECT_EQ(run.exit_status, golden.status) << name << ": " << run.output;
    EXPECT_TRUE(run.output.starts_with("ISHODNII.TXT")) << name << ": " << run.output;
    EXPECT_EQ(listing(dir.path()), before) << name;
  }
}

}  // namespace
