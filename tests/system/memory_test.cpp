// Memory of a full 10 by 10 run on the built program, held against an empty
// C++ program linked the same way: the run allocates nothing from the heap
// beyond what that program's start-up does, and its peak resident size stays
// within a small margin of it. Valgrind cannot run a program built with the
// address sanitizer, nor one for another CPU under an emulator, so the heap
// tests skip in such builds; the peak is the emulator's with the program's
// in an emulated build, held against the same for the empty program.
//
// The heap is counted with memcheck. Where memcheck cannot start a program
// at all (a 32-bit program on a 64-bit Debian: memcheck must replace the
// 32-bit loader's strlen, whose symbol only a debug package of that loader
// gives), it is counted with DHAT, which needs no such replacement and
// counts every block that malloc and its kin hand out; memory errors are
// then left to the 64-bit build's memcheck and to the sanitizer build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/real_part.h"
#include "tests/support/temp_dir.h"
#include "tests/system/system_support.h"

namespace {

constexpr int memcheck_error_status = 99;

// The allowance on peak resident size, in KiB. The program's own data are a
// few kilobytes (two 10 by 10 matrices of six-byte reals, four 128-byte
// stream buffers) and its code a few hundred; both programs carry the same
// C library and start-up. 1 MiB above the empty program leaves room for the
// program's code and for page-level noise, while a heap, a large buffer or
// a second run-time library shows well beyond it.
constexpr long rss_margin_kib = 1024;

struct HeapUse {
  bool found = false;
  bool checked = false;  // by memcheck, whose exit status tells of errors
  long allocs = 0;
  long bytes = 0;
  RunOutcome run;
};

long summary_number(std::string digits) {
  std::erase(digits, ',');
  return std::atol(digits.c_str());
}

// memcheck's "total heap usage: 1 allocs, 1 frees, 32,816 bytes allocated".
void read_memcheck_summary(const std::string& log, HeapUse& use) {
  const std::string label = "total heap usage: ";
  const std::size_t at = log.find(label);
  if (at == std::string::npos) return;
  std::istringstream summary(log.substr(at + label.size(), log.find('\n', at) - at));
  std::string allocs, frees, bytes, word;
  summary >> allocs >> word >> frees >> word >> bytes;
  use.found = !allocs.empty() && !bytes.empty();
  use.checked = use.found;
  use.allocs = summary_number(allocs);
  use.bytes = summary_number(bytes);
}

// DHAT's "Total:     32,816 bytes in 1 blocks".
void read_dhat_summary(const std::string& log, HeapUse& use) {
  const std::string label = "Total: ";
  const std::size_t at = log.find(label);
  if (at == std::string::npos) return;
  std::istringstream summary(log.substr(at + label.size(), log.find('\n', at) - at));
  std::string bytes, word, allocs;
  summary >> bytes >> word >> word >> allocs;
  use.found = !allocs.empty() && !bytes.empty();
  use.allocs = summary_number(allocs);
  use.bytes = summary_number(bytes);
}

// What memcheck says when it cannot set up the replacements it must make.
bool memcheck_cannot_start(const std::string& log) {
  return log.find("Fatal error at startup: a function redirection") != std::string::npos;
}

// Runs `program` under memcheck in `folder` and reads its heap summary; under
// DHAT where memcheck cannot start it.
HeapUse heap_use(const std::string& valgrind, const std::string& folder,
                 const std::string& program) {
  TempDir log_dir;
  const std::string log_path = log_dir.file("memcheck.log");
  HeapUse use;
  use.run = run_command(folder, {valgrind, "--tool=memcheck",
                                 "--error-exitcode=" + std::to_string(memcheck_error_status),
                                 "--log-file=" + log_path, program})
                .run;
  const std::string log = read_file(log_path);
  if (!memcheck_cannot_start(log)) {
    read_memcheck_summary(log, use);
    return use;
  }
  const std::string dhat_log_path = log_dir.file("dhat.log");
  use.run = run_command(folder, {valgrind, "--tool=dhat", "--dhat-out-file=/dev/null",
                                 "--log-file=" + dhat_log_path, program})
                .run;
  read_dhat_summary(read_file(dhat_log_path), use);
  return use;
}

class HeapUsage : public ::testing::TestWithParam<StartingFolder> {};

TEST_P(HeapUsage, RunAllocatesNoMoreThanAnEmptyProgram) {
  // A skip in CI too: valgrind and the address sanitizer do not mix, and the
  // default build measures the heap.
  if (MATRIX_REPORT_SANITIZED != 0) {
    GTEST_SKIP() << "a sanitizer build: valgrind cannot run a program built with the address "
                    "sanitizer";
  }
  if (MATRIX_REPORT_FULLY_STATIC != 0) {
    // A skip in CI too: the default build runs this test on the same objects.
    GTEST_SKIP() << "a fully static build: memcheck cannot replace the malloc linked into the "
                    "program, so it sees no heap";
  }
  SKIP_UNDER_EMULATION("valgrind runs programs of its own CPU only, not through an emulator");
  const std::string valgrind = find_tool("valgrind");
  if (valgrind.empty()) MISSING_REAL_PART("valgrind is not installed");

  TempDir empty_dir;
  const HeapUse empty = heap_use(valgrind, empty_dir.path(), EMPTY_PROGRAM_PATH);
  ASSERT_TRUE(empty.found) << "no heap summary for the empty program";
  ASSERT_EQ(empty.run.exit_status, 0);

  TempDir dir;
  prepare_folder(dir.path(), GetParam());
  // The program's copy without debug information, which every valgrind
  // reads (tests/system/CMakeLists.txt).
  const HeapUse program = heap_use(valgrind, dir.path(), MEMCHECK_PROGRAM_PATH);
  ASSERT_TRUE(program.found) << "no heap summary for the program";
  if (program.checked) {
    EXPECT_NE(program.run.exit_status, memcheck_error_status) << "memcheck found errors in the run";
  }
  // The run went the whole way.
  EXPECT_EQ(program.run.exit_status, 0);
  EXPECT_EQ(program.run.output, full_report().screen);
  EXPECT_EQ(dir.read("rezultat.txt"), full_report().result);

  // With no result file the folder is read to look its name up case-blind;
  // the portable host reads it through the C library's directory stream,
  // whose one buffer is allocated at opendir and freed at closedir.
  const long folder_stream_blocks =
      MATRIX_REPORT_PORTABLE_POSIX != 0 && !GetParam().old_result ? 1 : 0;
  EXPECT_LE(program.allocs, empty.allocs + folder_stream_blocks)
      << "the run allocated " << program.bytes << " bytes in " << program.allocs
      << " blocks; the empty program " << empty.bytes << " bytes in " << empty.allocs;
  std::cout << "[ figures  ] " << GetParam().name << (program.checked ? "" : " (DHAT)")
            << ": program " << program.allocs << " allocs (" << program.bytes
            << " bytes), empty program " << empty.allocs << " allocs (" << empty.bytes
            << " bytes)\n";
}

INSTANTIATE_TEST_SUITE_P(Runs, HeapUsage, ::testing::ValuesIn(starting_folders), case_name);

// Peak resident size (ru_maxrss from wait4). It also counts the pages a
// child takes over from this test process before it starts the program; that
// share is the same for both programs.
TEST(PeakResidentSize, CloseToAnEmptyProgram) {
  if (MATRIX_REPORT_SANITIZED != 0) {
    // A skip in CI too: the default build measures the peak.
    GTEST_SKIP() << "a sanitizer build: its run-time's shadow memory is no measure of the program";
  }
  TempDir empty_dir;
  const CommandOutcome empty = run_command(empty_dir.path(), program_command(EMPTY_PROGRAM_PATH));
  ASSERT_EQ(empty.run.exit_status, 0);

  TempDir dir;
  prepare_folder(dir.path(), starting_folders[0]);
  const CommandOutcome program = run_command(dir.path(), program_command(program_path()));
  ASSERT_EQ(program.run.exit_status, 0);
  EXPECT_EQ(program.run.output, full_report().screen);

  EXPECT_LE(program.peak_rss_kib, empty.peak_rss_kib + rss_margin_kib)
      << "program " << program.peak_rss_kib << " KiB, empty program " << empty.peak_rss_kib
      << " KiB";
  std::cout << "[ figures  ] peak resident size: program " << program.peak_rss_kib
            << " KiB, empty program " << empty.peak_rss_kib << " KiB\n";
}

}  // namespace
