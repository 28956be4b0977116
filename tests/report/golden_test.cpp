// Whole reports on the built binary, byte for byte: each folder under
// golden/ holds an input file, the result file it must leave, what standard
// output must receive (with no terminal: the screen's bytes, then any
// report line) and the exit status.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/golden_files.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr std::array golden_cases = {
    "typical",                  // the shipped example
    "square_transposed",        // 2 by 2, shown transposed, nothing replaced
    "not_square_two_by_three",  // columns 1 and 3 replaced, the 9 read but unused
    "none_replaced",            // the 7-space and 6-space lines
    "all_ten_replaced",         // "1,2,...,10," on a 10 by 10 matrix
    "even_rows_mixed",          // a row with a negative element contributes 0
    "eight_columns",            // rows of 152 screen characters
    "zero_rows",                // header 0 3: no row, the vector still read
    "negative_rows",            // header -5 3: as no row
    "header_only",              // every value read past the end is 0
    "too_large",                // 11 by 3: the message on both outputs, status 0
    "row_sum_overflow",         // 205 in a row sum
    "total_overflow",           // 205 in the total, at another address
    "invalid_vector_token",     // 106; exactly one 128-byte block survives
    "invalid_matrix_token",     // 106; an empty result file
};

class Golden : public ::testing::TestWithParam<const char*> {};

TEST_P(Golden, ReportMatchesByteForByte) {
  const GoldenReport golden = golden_report(GetParam());
  TempDir dir;
  dir.write("ishodnii.txt", golden.input);
  const RunOutcome run = run_program(dir.path());
  EXPECT_EQ(run.exit_status, golden.status);
  EXPECT_EQ(run.output, golden.screen);
  EXPECT_EQ(dir.read("rezultat.txt"), golden.result);
}

INSTANTIATE_TEST_SUITE_P(Reports, Golden, ::testing::ValuesIn(golden_cases), case_name);

}  // namespace
