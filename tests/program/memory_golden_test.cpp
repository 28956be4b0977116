// Every golden report again, run in this process on the memory host with
// no terminal: the same bytes on standard output and in the result file,
// the same status, and no system call for the run.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"
#include "tests/support/golden_files.h"
#include "tests/support/memory_run.h"

namespace {

class MemoryGolden : public ::testing::TestWithParam<std::string> {};

TEST_P(MemoryGolden, ReportMatchesByteForByte) {
  const GoldenReport golden = golden_report(GetParam());
  const MemoryRun run = run_in_memory(golden.input, false);
  EXPECT_EQ(run.status, golden.status);
  EXPECT_EQ(run.standard_output, golden.screen);
  ASSERT_TRUE(run.result.has_value());
  EXPECT_EQ(*run.result, golden.result);
  EXPECT_EQ(test_memory_host().open_handles(), run.status == 0 ? 1 : 2)
      << "the input file stays open; the result file too after an early end";
}

INSTANTIATE_TEST_SUITE_P(Reports, MemoryGolden, ::testing::ValuesIn(golden_cases()), case_name);

// On a terminal the same run shows the screen there, and standard output
// holds only the report.
TEST(MemoryGoldenTerminal, StandardOutputHoldsOnlyTheReport) {
  const GoldenReport golden = golden_report("invalid_vector_token");
  const MemoryRun run = run_in_memory(golden.input, true);
  EXPECT_EQ(run.status, 106);
  EXPECT_EQ(run.standard_output, golden.screen.substr(golden.screen.size() - 33));
  EXPECT_FALSE(test_memory_host().settings_applied());
  EXPECT_EQ(test_memory_host().settings_restores(), 1);
  EXPECT_FALSE(test_memory_host().break_watched());
  EXPECT_NE(test_memory_host().terminal_bytes().find("Summa 4etnix"), std::string::npos);
}

}  // namespace
