// Failures that wine can bring about for real, on the Windows program: a
// missing input, no drive F:, folders where files belong, the result file
// that is the input file under another name, a full device; and the
// case-blind names of the Windows file system.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/golden_files.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/wine/wine_run.h"

namespace fs = std::filesystem;

namespace {

std::string typical_input() { return golden_report("typical").input; }

struct FaultCase {
  const char* name;
  std::function<void(const TempDir&)> prepare;
  bool drive_f;  // whether the folder is mapped as drive F:
  int status;    // the exit status and the report's code
  std::function<void(const TempDir&)> check_files;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

void no_result_file(const TempDir& dir) { EXPECT_FALSE(dir.exists("rezultat.txt")); }

const std::array<FaultCase, 6> fault_cases{{
    {"missing_input", [](const TempDir&) {}, true, 2, no_result_file},
    {"no_drive_f", [](const TempDir& dir) { dir.write("ishodnii.txt", typical_input()); }, false, 3,
     no_result_file},
    {"input_a_folder",
     [](const TempDir& dir) { fs::create_directory(dir.path() / "ishodnii.txt"); }, true, 5,
     no_result_file},
    {"result_a_folder",
     [](const TempDir& dir) {
       dir.write("ishodnii.txt", typical_input());
       fs::create_directory(dir.path() / "rezultat.txt");
     },
     true, 5,
     [](const TempDir& dir) { EXPECT_TRUE(fs::is_directory(dir.path() / "rezultat.txt")); }},
    // The result file is never the input file, whatever name reaches it:
    // refused before anything is emptied, both left as they were.
    {"result_is_the_input",
     [](const TempDir& dir) {
       dir.write("ishodnii.txt", typical_input());
       fs::create_symlink("ishodnii.txt", dir.path() / "rezultat.txt");
     },
     true, 5,
     [](const TempDir& dir) {
       EXPECT_EQ(dir.read("ishodnii.txt"), typical_input());
       EXPECT_TRUE(fs::is_symlink(dir.path() / "rezultat.txt"));
     }},
    // A character device takes each statement as it ends: the first line
    // of the report, which goes to the result file before the screen,
    // fails on the device.
    {"result_on_a_full_device",
     [](const TempDir& dir) {
       dir.write("ishodnii.txt", typical_input());
       fs::create_symlink("/dev/full", dir.path() / "rezultat.txt");
     },
     true, 101, [](const TempDir&) {}},
}};

class WineFault : public testing::TestWithParam<FaultCase> {
 protected:
  void SetUp() override { REQUIRE_WINE(); }
};

TEST_P(WineFault, EndsWithItsCode) {
  const FaultCase& c = GetParam();
  TempDir dir;
  c.prepare(dir);
  DriveF::unmap();
  std::optional<DriveF> drive;
  if (c.drive_f) drive.emplace(dir.path());
  const RunOutcome run = run_under_wine(dir.path().string());
  EXPECT_EQ(run.exit_status, c.status);
  // Every row fails before anything reaches the screen: the report alone.
  EXPECT_TRUE(is_error_report(run.output, c.status)) << run.output;
  c.check_files(dir);
}

INSTANTIATE_TEST_SUITE_P(Rows, WineFault, testing::ValuesIn(fault_cases), case_name);

// The Windows file system is case-blind: an old upper-case ISHODNII.TXT is
// read, and an existing REZULTAT.TXT is emptied and written, not joined by
// a second file.
TEST(WineNames, AreCaseBlind) {
  REQUIRE_WINE();
  const GoldenReport golden = golden_report("typical");
  TempDir dir;
  dir.write("ISHODNII.TXT", golden.input);
  dir.write("REZULTAT.TXT", std::string(300, 'x'));
  const DriveF drive(dir.path());
  const RunOutcome run = run_under_wine(dir.path().string());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output, golden.screen);
  EXPECT_EQ(dir.read("REZULTAT.TXT"), golden.result);
  EXPECT_FALSE(dir.exists("rezultat.txt"));
}

}  // namespace
