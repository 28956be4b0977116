// The medium refusing the report part-way: a file-size limit on the result
// file, a disk with no block left, and a result name that leads to a full
// device. And what a device keeps of a run that fails: a pipe read as
// the result file has each line as its statement ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <ostream>
#include <string>

#include "tests/faults/fault_support.h"
#include "tests/support/case_name.h"
#include "tests/support/real_part.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int disk_write_error = 101;

struct SizeLimit {
  const char* name;
  rlim_t limit;          // bytes the result file may hold
  StatementPoint point;  // the statement whose full block no longer fits
};

// The result file's statements reach a block boundary at byte 128 with the
// second dashed line of the sum section, at 256 with the dashed line of the
// replacement heading, at 384 with the second dashed line of its closing
// lines. A limit of 300 takes 44 bytes of the third block: the write is
// short.
void PrintTo(const SizeLimit& size, std::ostream* out) { *out << size.name; }

constexpr std::array size_limits = {
    SizeLimit{"no_byte", 0, StatementPoint::sum_rule_2_in_result},
    SizeLimit{"one_block", 128, StatementPoint::replacement_heading_6},
    SizeLimit{"two_blocks", 256, StatementPoint::replacement_closing_7},
    SizeLimit{"within_third_block", 300, StatementPoint::replacement_closing_7},
};

class FileSizeLimit : public ::testing::TestWithParam<SizeLimit> {};

TEST_P(FileSizeLimit, Ends101AndTheFileKeepsWhatItTook) {
  const SizeLimit& size = GetParam();
  TempDir dir;
  dir.write("ishodnii.txt", full_report().input);
  const RunOutcome run = run_program(dir.path(), [&size] {
    const rlimit limit{size.limit, size.limit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
  });
  EXPECT_EQ(run.signal, 0) << "the size limit must be a write failure, not a signal";
  EXPECT_EQ(run.exit_status, disk_write_error);
  const std::string report = error_line(disk_write_error, size.point);
  ASSERT_GE(run.output.size(), report.size()) << run.output;
  const std::size_t shown = run.output.size() - report.size();
  EXPECT_EQ(run.output.substr(shown), report);
  EXPECT_EQ(run.output.substr(0, shown), full_report().screen.substr(0, shown));
  EXPECT_EQ(dir.read("rezultat.txt"), full_report().result.substr(0, size.limit));
}

INSTANTIATE_TEST_SUITE_P(Limits, FileSizeLimit, ::testing::ValuesIn(size_limits), case_name);

// A disk that is full when the run starts takes the result file's name but
// no block of it: the first full block fails with "no space" (ENOSPC).
TEST(FullDisk, FirstBlockEnds101AndTheFileStaysEmpty) {
  TempDir dir;
  SmallDisk disk(dir.path(), "size=16k");
  if (!disk.mounted()) MISSING_REAL_PART(disk.why_not_mounted());
  dir.write("ishodnii.txt", full_report().input);
  disk.fill();
  const RunOutcome run = run_program(dir.path());
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, disk_write_error);
  const std::string report = error_line(disk_write_error, StatementPoint::sum_rule_2_in_result);
  ASSERT_GE(run.output.size(), report.size()) << run.output;
  const std::size_t shown = run.output.size() - report.size();
  EXPECT_EQ(run.output.substr(shown), report);
  EXPECT_EQ(run.output.substr(0, shown), full_report().screen.substr(0, shown));
  EXPECT_TRUE(dir.exists("rezultat.txt"));
  EXPECT_EQ(dir.read("rezultat.txt"), "");
}

// A character device takes each line as its statement ends, so the first
// line to the full device already fails, before anything is shown.
TEST(FullDevice, FirstResultLineEnds101) {
  if (!fs::is_character_file("/dev/full")) MISSING_REAL_PART("no /dev/full on this system");
  TempDir dir;
  dir.write("ishodnii.txt", full_report().input);
  fs::create_symlink("/dev/full", dir.path() / "rezultat.txt");
  const RunOutcome run = run_program(dir.path());
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, disk_write_error);
  EXPECT_EQ(run.output, error_line(disk_write_error, StatementPoint::sum_rule_1_in_result));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "rezultat.txt"));
  EXPECT_EQ(fs::read_symlink(dir.path() / "rezultat.txt"), "/dev/full");
}

// A named pipe as rezultat.txt, read as `cat rezultat.txt > got.txt &`
// reads it: a device, so each line goes out as its statement ends, and a
// run that fails on its last line leaves the reader every line before
// that one, not only the whole 128-byte blocks a disk file keeps.
TEST(PipeResult, ReaderGetsEveryLineBeforeTheFailingOne) {
  const GoldenReport failing = golden_report("invalid_vector_token");
  TempDir dir;
  dir.write("ishodnii.txt", failing.input);
  ASSERT_EQ(::mkfifo(dir.file("rezultat.txt").c_str(), 0600), 0);
  // Opened without waiting for a writer, then read to its end after the run.
  const int reader = ::open(dir.file("rezultat.txt").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(::fcntl(reader, F_SETFL, O_RDONLY), 0);
  const RunOutcome run = run_program(dir.path());
  std::string got;
  char chunk[512];
  for (;;) {
    const ssize_t n = ::read(reader, chunk, sizeof chunk);
    if (n <= 0) break;
    got.insert(got.end(), chunk, chunk + n);
  }
  ::close(reader);

  EXPECT_EQ(run.exit_status, 106);
  ASSERT_GE(run.output.size(), 33u);
  EXPECT_TRUE(is_error_report(run.output.substr(run.output.size() - 33), 106)) << run.output;
  ASSERT_EQ(failing.result.size(), 128u) << "the disk file's whole blocks";
  EXPECT_EQ(got.size(), 166u);
  // The same lines as a run that reads a good last value writes first.
  TempDir good;
  std::string good_input = failing.input;
  const std::size_t bad_value = good_input.find('x');
  ASSERT_NE(bad_value, std::string::npos);
  good_input[bad_value] = '6';
  good.write("ishodnii.txt", good_input);
  ASSERT_EQ(run_program(good.path()).exit_status, 0);
  EXPECT_EQ(got, good.read("rezultat.txt").substr(0, 166));
}

}  // namespace
