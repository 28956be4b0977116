// An archived file held against a report: the first differing byte, its
// line and column, and the notes, for each way an old file changes; and an
// archived file longer than what is kept of it.
#include "check/verify_compare.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace {

// Three lines of 4, 3 and 4 bytes: 11 bytes, line 3 at byte 7.
const std::string report = "ab\r\nc\r\nde\r\n";

struct CompareCase {
  const char* name;
  std::string archived;
  bool same;
  std::uint64_t offset;
  InputPosition at;
  std::vector<VerifyNote> notes;
  std::uint64_t added;
};

const std::array<CompareCase, 12> compare_cases = {{
    {"same", report, true, 11, {4, 1}, {}, 0},
    {"one_byte", "ab\r\nX\r\nde\r\n", false, 4, {2, 1}, {}, 0},
    {"empty", "", false, 0, {1, 1}, {}, 0},
    {"lf", "ab\nc\nde\n", false, 2, {1, 3}, {VerifyNote::line_ends_lf}, 0},
    {"cr_cr_lf", "ab\r\r\nc\r\r\nde\r\r\n", false, 3, {1, 4}, {VerifyNote::line_ends_cr_cr_lf}, 0},
    {"lf_and_byte_26",
     "ab\nc\nde\n\x1A",
     false,
     2,
     {1, 3},
     {VerifyNote::line_ends_lf, VerifyNote::byte_26_added},
     0},
    {"byte_26_and_zeros",
     report + "\x1A" + std::string(3, '\0'),
     false,
     11,
     {4, 1},
     {VerifyNote::byte_26_added, VerifyNote::zero_bytes_added},
     3},
    {"zeros", report + std::string(5, '\0'), false, 11, {4, 1}, {VerifyNote::zero_bytes_added}, 5},
    {"longer", report + "xyz", false, 11, {4, 1}, {VerifyNote::longer}, 3},
    {"cut_not_at_a_block", "ab\r\nc", false, 5, {2, 2}, {}, 0},
    {"differs_in_the_last_line", "ab\r\nc\r\ndf\r\n", false, 8, {3, 2}, {}, 0},
    {"lf_cut_short", "ab\nc", false, 2, {1, 3}, {VerifyNote::line_ends_lf}, 0},
}};

void PrintTo(const CompareCase& c, std::ostream* out) { *out << c.name; }

class VerifyCompare : public ::testing::TestWithParam<CompareCase> {};

ArchivedBytes archived;

void keep(const std::string& bytes) {
  archived.clear();
  archived.feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST_P(VerifyCompare, FirstDifferenceAndNotes) {
  const CompareCase& c = GetParam();
  keep(c.archived);
  VerifyComparison out{};
  compare_with_report(report, archived, out);
  EXPECT_EQ(out.same, c.same);
  EXPECT_EQ(out.offset, c.offset);
  EXPECT_EQ(out.at.line, c.at.line);
  EXPECT_EQ(out.at.column, c.at.column);
  EXPECT_EQ(std::vector<VerifyNote>(out.notes, out.notes + out.note_count), c.notes);
  EXPECT_EQ(out.added, c.added);
}

INSTANTIATE_TEST_SUITE_P(Files, VerifyCompare, ::testing::ValuesIn(compare_cases), case_name);

// A report of 3 blocks, and files cut at each block.
TEST(VerifyCompareBlocks, CutAtEachBlock) {
  std::string long_report;
  for (int i = 0; i < 40; ++i) long_report += "line " + std::to_string(i) + "\r\n";
  ASSERT_GT(long_report.size(), std::size_t{256});
  for (std::size_t blocks = 1; blocks * 128 < long_report.size(); ++blocks) {
    keep(long_report.substr(0, blocks * 128));
    VerifyComparison out{};
    compare_with_report(long_report, archived, out);
    EXPECT_EQ(out.offset, blocks * 128);
    ASSERT_EQ(out.note_count, std::size_t{1}) << blocks;
    EXPECT_EQ(out.notes[0], VerifyNote::cut_at_block);
    EXPECT_EQ(out.added, blocks);
  }
}

// Past what is kept, the bytes are only counted and looked at for zeros:
// a report and a great many zero bytes, or a non-zero one at the very end.
TEST(VerifyCompareLongFile, BytesPastWhatIsKept) {
  const std::string zeros(ArchivedBytes::kept_limit, '\0');
  archived.clear();
  archived.feed(reinterpret_cast<const std::uint8_t*>(report.data()), report.size());
  for (int i = 0; i < 3; ++i) {
    archived.feed(reinterpret_cast<const std::uint8_t*>(zeros.data()), zeros.size());
  }
  VerifyComparison out{};
  compare_with_report(report, archived, out);
  EXPECT_FALSE(out.same);
  EXPECT_EQ(out.offset, report.size());
  ASSERT_EQ(out.note_count, std::size_t{1});
  EXPECT_EQ(out.notes[0], VerifyNote::zero_bytes_added);
  EXPECT_EQ(out.added, 3 * zeros.size());

  const std::uint8_t last = 'x';
  archived.feed(&last, 1);
  compare_with_report(report, archived, out);
  ASSERT_EQ(out.note_count, std::size_t{1});
  EXPECT_EQ(out.notes[0], VerifyNote::longer);
  EXPECT_EQ(out.added, 3 * zeros.size() + 1);
}

}  // namespace
