// matrix_report.exe --check under wine: the file is named as the Windows
// program names it, F:\ishodnii.txt, or as the command line names it, and
// drive F: is left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/golden_files.h"
#include "tests/support/one_by_one_report.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/wine/wine_run.h"

namespace fs = std::filesystem;

namespace {

// Maps the name of each entry directly in `folder` to its bytes, or to "(folder)" for a folder.
// Two equal maps thus mean that nothing was added, removed, renamed or rewritten at this level;
// what lies inside a subfolder is not looked at.
std::map<std::string, std::string> listing(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] =
        entry.is_directory() ? std::string("(folder)") : read_file(entry.path().string());
  }
  return files;
}

struct WineCheckCase {
  const char* name;
  const char* input;  // nullptr: no input file; "/": a folder in its place
  int status;
  const char* output;
};

const WineCheckCase wine_check_cases[] = {
    {"decimal_comma", "2 3\r\n1 2 3\r\n4.0 5.0 1,5\r\n", 106,
     "F:\\ishodnii.txt:3:9: \"1,5\" is not a number (a decimal point is \".\"); the report "
     "stops here with run-time error 106 at 0000:00BB, reading a matrix value (row 2, column "
     "3)\n"},
    {"completes", "2 2\r\n1 -2\r\n3 -4\r\n5 6\r\n", 0,
     "F:\\ishodnii.txt: the report completes: a 2 by 2 matrix, 4 matrix values and 2 vector "
     "values read; 1 column would be replaced by the vector; status 0\n"},
    {"no_input", nullptr, 2,
     "F:\\ishodnii.txt: there is no such file (its name is matched in any case); the report "
     "stops here with run-time error 2 at 0000:0031, opening the input file\n"},
    {"folder_as_input", "/", 5,
     "F:\\ishodnii.txt: this is a folder, where the input file should be; the report stops "
     "here with run-time error 5 at 0000:0031, opening the input file\n"},
};

// GoogleTest finds this by the argument's type, so it must stay in the struct's namespace; without
// it a failure would print the row's raw bytes.
void PrintTo(const WineCheckCase& c, std::ostream* out) { *out << c.name; }

class WineCheck : public testing::TestWithParam<WineCheckCase> {
 protected:
  void SetUp() override { REQUIRE_WINE(); }
};

TEST_P(WineCheck, PrintsTheDiagnosisAndChangesNothing) {
  const WineCheckCase& c = GetParam();
  TempDir dir;
  // The null test comes first, since a std::string must not be built from a null pointer.
  if (c.input != nullptr && std::string(c.input) == "/") {
    fs::create_directory(dir.path() / "ishodnii.txt");
  } else if (c.input != nullptr) {
    dir.write("ishodnii.txt", c.input);
  }
  // An old result gives the run something to spoil: emptying or rewriting it would show in the
  // second listing.
  dir.write("rezultat.txt", "an old result\r\n");
  const std::map<std::string, std::string> before = listing(dir.path());
  // Declared after `dir`, so the drive is unmapped before `dir` is destroyed. The link lies in the
  // wine prefix and adds nothing to the listing.
  const DriveF drive(dir.path());

  setenv("WINEDEBUG", "-all", 1);
  wine_prefix();
  StartedProgram run = start_command(dir.path().string(), {"wine", program_path(), "--check"});
  const RunOutcome outcome = finish_program(run, std::chrono::seconds(60));

  EXPECT_EQ(outcome.exit_status, c.status);
  EXPECT_EQ(outcome.output, c.output);
  EXPECT_EQ(listing(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Runs, WineCheck, testing::ValuesIn(wine_check_cases), case_name);

// Names on the command line, as Windows takes them: a folder's input found
// as Windows finds it and named with the folder's separator (Windows' own
// when it has none), a file named in any case opened as given, a malformed
// line with status 64 and nothing on standard output; a folder verified;
// devices and a name longer than Windows takes, not opened, for --check
// and --verify alike.
struct WineNamesCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  std::string output;
};

const std::string device_words =
    ": this is a device, not a file, and is not read: a device may give bytes without end; save "
    "what it gives to a file and ";
const std::string too_long(300, 'x');

const WineNamesCase wine_names_cases[] = {
    {"a_folder",
     {"--check", "old"},
     0,
     "old\\ISHODNII.TXT: the report completes: a 1 by 1 matrix, 1 matrix value and 1 vector "
     "value read; no column would be replaced; status 0\n"},
    {"a_folder_with_a_slash",
     {"--check", "old/"},
     0,
     "old/ISHODNII.TXT: the report completes: a 1 by 1 matrix, 1 matrix value and 1 vector "
     "value read; no column would be replaced; status 0\n"},
    {"a_file_in_another_case",
     {"--check", "old\\ishodnii.txt", "old\\gone.txt"},
     2,
     "old\\ishodnii.txt: the report completes: a 1 by 1 matrix, 1 matrix value and 1 vector "
     "value read; no column would be replaced; status 0\n"
     "old\\gone.txt: there is no such file; the report stops here with run-time error 2 at "
     "0000:0031, opening the input file\n"},
    {"a_malformed_line", {"--check=old"}, 64, ""},
    {"verify_a_folder",
     {"--verify", "old"},
     0,
     "old\\REZULTAT.TXT: the report of old\\ISHODNII.TXT\n"},
    {"check_the_null_device", {"--check", "NUL"}, 66, "NUL" + device_words + "check that file\n"},
    {"verify_the_console", {"--verify", "CON"}, 2, "CON" + device_words + "verify that file\n"},
    {"check_a_name_too_long",
     {"--check", too_long},
     66,
     too_long.substr(0, 64) +
         "...: this name is 300 bytes long, and the system takes names of at most 259 bytes; it is "
         "not opened\n"},
};

void PrintTo(const WineNamesCase& c, std::ostream* out) { *out << c.name; }

class WineCheckNames : public testing::TestWithParam<WineNamesCase> {
 protected:
  void SetUp() override { REQUIRE_WINE(); }
};

TEST_P(WineCheckNames, AsWindowsNamesThem) {
  const WineNamesCase& c = GetParam();
  TempDir dir;
  fs::create_directory(dir.path() / "old");
  dir.write("old/ISHODNII.TXT", "1 1\r\n5\r\n6\r\n");
  dir.write("old/REZULTAT.TXT", joined(one_by_one_report_lines(), "\r\n"));
  dir.write("rezultat.txt", "an old result\r\n");
  const std::map<std::string, std::string> before = listing(dir.path());
  const std::map<std::string, std::string> before_in_old = listing(dir.path() / "old");
  const DriveF drive(dir.path());

  setenv("WINEDEBUG", "-all", 1);
  wine_prefix();
  std::vector<std::string> command{"wine", program_path()};
  command.insert(command.end(), c.arguments.begin(), c.arguments.end());
  StartedProgram run = start_command(dir.path().string(), command);
  const RunOutcome outcome = finish_program(run, std::chrono::seconds(60));

  EXPECT_EQ(outcome.exit_status, c.status);
  EXPECT_EQ(outcome.output, c.output);
  EXPECT_EQ(listing(dir.path()), before);
  EXPECT_EQ(listing(dir.path() / "old"), before_in_old);
}

INSTANTIATE_TEST_SUITE_P(Names, WineCheckNames, testing::ValuesIn(wine_names_cases), case_name);

}  // namespace
