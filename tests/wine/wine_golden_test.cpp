// Every golden whole report, byte for byte, from the Windows program under
// wine: the case's folder is drive F:, so the program reads
// "F:\ishodnii.txt" and writes "F:\rezultat.txt" there. Standard output is
// a pipe: no console, so it receives the screen's bytes and any report.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"
#include "tests/support/golden_files.h"
#include "tests/support/temp_dir.h"
#include "tests/wine/wine_run.h"

namespace {

class WineGolden : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { REQUIRE_WINE(); }
};

TEST_P(WineGolden, ReportMatchesByteForByte) {
  const GoldenReport golden = golden_report(GetParam());
  TempDir dir;
  dir.write("ishodnii.txt", golden.input);
  const DriveF drive(dir.path());
  const RunOutcome run = run_under_wine(dir.path().string());
  EXPECT_EQ(run.exit_status, golden.status);
  EXPECT_EQ(run.output, golden.screen);
  EXPECT_EQ(dir.read("rezultat.txt"), golden.result);
}

INSTANTIATE_TEST_SUITE_P(Reports, WineGolden, testing::ValuesIn(golden_cases()), case_name);

}  // namespace
