// Files of 3 GiB, beyond what a 32-bit file offset can hold: an old result
// file that large is emptied and the report written, and an input file that
// large is read from its start like any other. Both are sparse (the input
// is the full report's followed by a hole), so they cost no disk space.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/golden_files.h"
#include "tests/support/real_part.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr std::int64_t three_gib = std::int64_t{3} << 30;

// The test's own calls take 3 GiB as the program's must: every target of a
// 32-bit build has 64-bit file offsets.
static_assert(sizeof(off_t) == 8, "off_t of 32 bits: the build lacks _FILE_OFFSET_BITS=64");

// Makes the file `name` in `dir` hold `bytes` and then a hole up to `size`
// bytes. False, with the file removed, where the file system holds no
// sparse file that large.
bool write_sparse(const TempDir& dir, const char* name, const std::string& bytes,
                  std::int64_t size) {
  dir.write(name, bytes);
  const std::string path = dir.file(name);
  struct stat info {};
  const bool sparse = ::truncate(path.c_str(), static_cast<off_t>(size)) == 0 &&
                      ::stat(path.c_str(), &info) == 0 && info.st_size == size &&
                      info.st_blocks * 512 < (std::int64_t{1} << 20);
  if (!sparse) ::unlink(path.c_str());
  return sparse;
}

struct LargeFileCase {
  const char* name;
  bool large_input;   // ishodnii.txt: the full report's input, then a hole
  bool large_result;  // rezultat.txt: an old one, all hole
};

constexpr std::array large_file_cases = {
    LargeFileCase{"old_result_of_3_gib", false, true},
    LargeFileCase{"input_of_3_gib", true, false},
    LargeFileCase{"both_of_3_gib", true, true},
};

void PrintTo(const LargeFileCase& c, std::ostream* out) { *out << c.name; }

class LargeFile : public ::testing::TestWithParam<LargeFileCase> {};

TEST_P(LargeFile, RunsTheFullReport) {
  const LargeFileCase& c = GetParam();
  TempDir dir;
  const GoldenReport& golden = full_report();
  if (c.large_input) {
    if (!write_sparse(dir, "ishodnii.txt", golden.input, three_gib)) {
      MISSING_REAL_PART("the file system of the temporary folder holds no sparse file of 3 GiB");
    }
  } else {
    dir.write("ishodnii.txt", golden.input);
  }
  if (c.large_result && !write_sparse(dir, "rezultat.txt", "", three_gib)) {
    MISSING_REAL_PART("the file system of the temporary folder holds no sparse file of 3 GiB");
  }

  const RunOutcome run = run_program(dir.path());
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output, golden.screen);
  EXPECT_EQ(dir.read("rezultat.txt"), golden.result);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargeFile, ::testing::ValuesIn(large_file_cases), case_name);

}  // namespace
