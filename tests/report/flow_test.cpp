// The program's run on the built binary: opening the files, the header and
// the size check, and the run-time error report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string too_large_line = "Sliwkom bolwaja matritsa!!!!!\r\n";

TEST(Flow, MissingInputEndsWithCode2AndCreatesNoResult) {
  TempDir dir;
  const RunOutcome run = run_program(dir.path());
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_TRUE(is_error_report(run.output, 2)) << run.output;
  EXPECT_FALSE(dir.exists("rezultat.txt"));
}

TEST(Flow, MissingInputLeavesAnOldResultUntouched) {
  TempDir dir;
  dir.write("rezultat.txt", "an old report");
  EXPECT_EQ(run_program(dir.path()).exit_status, 2);
  EXPECT_EQ(dir.read("rezultat.txt"), "an old report");
}

struct TooLargeCase {
  const char* name;
  const char* input;
};

constexpr std::array too_large_cases = {
    TooLargeCase{"rows_11", "11 3 1 2 3"},
    TooLargeCase{"cols_11", "3 11"},
    TooLargeCase{"rows_300_is_44", "300 2\r\n1 2"},
    TooLargeCase{"rows_10_cols_12", "10 12"},
};

class TooLarge : public ::testing::TestWithParam<TooLargeCase> {};

TEST_P(TooLarge, MessageOnBothOutputsAndStatus0) {
  TempDir dir;
  dir.write("ishodnii.txt", GetParam().input);
  const RunOutcome run = run_program(dir.path());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output, too_large_line);
  EXPECT_EQ(dir.read("rezultat.txt"), too_large_line);
}

INSTANTIATE_TEST_SUITE_P(Headers, TooLarge, ::testing::ValuesIn(too_large_cases), case_name);

TEST(Flow, MalformedHeaderEndsWith106AndAnEmptyResult) {
  TempDir dir;
  dir.write("ishodnii.txt", "3,2\r\n1 2 3 4 5 6\r\n");
  dir.write("rezultat.txt", "an old report");
  const RunOutcome run = run_program(dir.path());
  EXPECT_EQ(run.exit_status, 106);
  EXPECT_TRUE(is_error_report(run.output, 106)) << run.output;
  EXPECT_EQ(dir.read("rezultat.txt"), "");
}

TEST(Flow, FileNamesAreCaseBlind) {
  TempDir dir;
  dir.write("ISHODNII.TXT", "11 3");
  dir.write("Rezultat.Txt", "an old report");
  const RunOutcome run = run_program(dir.path());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(dir.read("Rezultat.Txt"), too_large_line);
  EXPECT_FALSE(dir.exists("rezultat.txt"));
}

// The folder's names come in several reads when it holds many entries; of
// two names that match, the first in byte order is taken.
TEST(Flow, CaseBlindLookupReadsTheWholeFolder) {
  TempDir dir;
  for (int i = 0; i < 400; ++i)
    dir.write("an_unrelated_file_of_this_folder_" + std::to_string(i), "");
  dir.write("iSHODNII.TXT", "11 3");
  dir.write("ishodnii.TXT", "3 2\r\n");
  const RunOutcome run = run_program(dir.path());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(dir.read("rezultat.txt"), too_large_line);
}

// Started with its standard input and output closed, the program must not
// let a file it opens take their place: the screen's bytes and the report
// would then go into that file.
TEST(Flow, ClosedStandardHandlesNeverReceiveTheFiles) {
  TempDir dir;
  dir.write("ishodnii.txt", "11 3");
  const RunOutcome run = run_program(dir.path(), [] {
    close(0);
    close(1);
  });
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(dir.read("rezultat.txt"), too_large_line);
}

}  // namespace
