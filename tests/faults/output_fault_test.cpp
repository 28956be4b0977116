// Standard output that cannot take the screen's bytes or the report, with no
// terminal. The run always goes on to its end and the result file is always
// complete. A reader that has gone (a broken pipe) or a standard output the
// program was started without changes nothing else. Any other refusal is
// named on standard error in one line, and a run that would have ended with
// 0 ends with the code the same refusal gets on the result file; a run-time
// error of the run keeps its own code.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>

#include "tests/faults/fault_support.h"
#include "tests/support/case_name.h"
#include "tests/support/real_part.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int disk_write_error = 101;
constexpr int bad_handle = EBADF;  // passed through as it is
constexpr std::size_t all_bytes = std::numeric_limits<std::size_t>::max();

// A file that takes only `room` more bytes of standard output: it already
// holds `filled` and is opened for appending.
constexpr const char* output_file = "standard_output.txt";
constexpr const char* small_fs_output_file = "small_fs/standard_output.txt";
constexpr const char* error_file = "standard_error.txt";
constexpr std::size_t room = 100;
constexpr rlim_t size_limit = 4000;  // holds the result file (2671 bytes)
constexpr std::size_t small_fs_size = 4096;

void redirect(int handle, const char* path, int flags) {
  const int fd = open(path, flags, 0644);
  if (fd < 0 || dup2(fd, handle) != handle) _exit(126);
  close(fd);
}

void output_to(const char* path, int flags) { redirect(1, path, flags); }

// ---- Standard outputs, set up in the child -------------------------------

void close_output() { close(1); }

// A handle open for reading only: every write to it is refused.
void read_only_output() { output_to("/dev/null", O_RDONLY); }

// A pipe whose reader has gone: every write meets a broken pipe.
void output_reader_gone() {
  int ends[2];
  if (pipe(ends) != 0 || dup2(ends[1], 1) != 1) _exit(126);
  close(ends[0]);
  close(ends[1]);
}

// A reader that takes one byte and goes, as `| head -c1` does.
void output_reader_leaves_early() {
  int ends[2];
  if (pipe(ends) != 0) _exit(126);
  const pid_t reader = fork();
  if (reader < 0) _exit(126);
  if (reader == 0) {
    close(1);
    close(ends[1]);
    char byte;
    while (read(ends[0], &byte, 1) < 0 && errno == EINTR) {
    }
    _exit(0);
  }
  if (dup2(ends[1], 1) != 1) _exit(126);
  close(ends[0]);
  close(ends[1]);
}

void output_full_device() { output_to("/dev/full", O_WRONLY); }

void output_over_size_limit() {
  output_to(output_file, O_WRONLY | O_APPEND);
  const rlimit limit{size_limit, size_limit};
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
}

void output_on_small_file_system() { output_to(small_fs_output_file, O_WRONLY | O_APPEND); }

// ---- Folders, set up by the test -------------------------------------------

// What a row needs in the folder before the run; "" when it is ready, else
// why it cannot be had here.
using Prepare = std::string (*)(const TempDir&);

std::string nothing_to_prepare(const TempDir&) { return ""; }

std::string full_device(const TempDir&) {
  return fs::is_character_file("/dev/full") ? "" : "no /dev/full on this system";
}

// A file system of one page, in a mount name space of the test's own so that
// nobody else sees it; the test process is a child of ctest's, one per test.
std::string small_file_system(const TempDir& dir) {
  const fs::path mount_point = dir.path() / "small_fs";
  fs::create_directory(mount_point);
  if (const std::string& why_not = own_mount_namespace(); !why_not.empty()) return why_not;
  if (mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=4k") != 0) {
    return std::string("cannot mount a small file system here (") + std::strerror(errno) + ")";
  }
  return "";
}

// Lets a small file system go before its folder is removed.
struct SmallFileSystemGone {
  const TempDir& dir;
  bool mounted;
  ~SmallFileSystemGone() {
    if (mounted) umount2((dir.path() / "small_fs").c_str(), MNT_DETACH);
  }
};

// ---- The table -----------------------------------------------------------

struct OutputFault {
  const char* name;
  Prepare prepare;
  void (*in_child)();
  // How many bytes of standard output reach it before writes are refused.
  std::size_t takes;
  // The file in the folder that receives standard output, if any, and the
  // bytes it holds before the run.
  const char* target;
  std::size_t filled;
  // The exit status of a run that would have ended with 0 and whose bytes
  // did not all fit, and the host's text that standard error then names.
  int code;
  const char* message;
};

void PrintTo(const OutputFault& fault, std::ostream* out) { *out << fault.name; }

const std::array output_faults = {
    OutputFault{"closed", nothing_to_prepare, close_output, all_bytes, nullptr, 0, 0, nullptr},
    OutputFault{"reader_gone", nothing_to_prepare, output_reader_gone, all_bytes, nullptr, 0, 0,
                nullptr},
    OutputFault{"reader_leaves_early", nothing_to_prepare, output_reader_leaves_early, all_bytes,
                nullptr, 0, 0, nullptr},
    OutputFault{"read_only", nothing_to_prepare, read_only_output, 0, nullptr, 0, bad_handle,
                "Bad file descriptor"},
    OutputFault{"full_device", full_device, output_full_device, 0, nullptr, 0, disk_write_error,
                "No space left on device"},
    OutputFault{"size_limit", nothing_to_prepare, output_over_size_limit, room, output_file,
                size_limit - room, disk_write_error, "File too large"},
    OutputFault{"full_file_system", small_file_system, output_on_small_file_system, room,
                small_fs_output_file, small_fs_size - room, disk_write_error,
                "No space left on device"},
};

// A normal end (two lengths of screen copy), run-time errors after the
// screen has shown a little and after it has shown nothing.
// Names as string views: a test's printed parameter then shows the name,
// where a pointer would show an address that differs from build to build.
constexpr std::array<std::string_view, 5> runs = {"all_ten_replaced", "too_large",
                                                  "invalid_vector_token", "row_sum_overflow",
                                                  "invalid_matrix_token"};

class LostOutput : public ::testing::TestWithParam<std::tuple<OutputFault, std::string_view>> {};

TEST_P(LostOutput, RunGoesToItsEndAndOnlyARefusalCostsTheStatus) {
  const auto& [fault, golden] = GetParam();
  const GoldenReport expected = golden_report(golden);
  TempDir dir;
  dir.write("ishodnii.txt", expected.input);
  const std::string refused = fault.prepare(dir);
  const SmallFileSystemGone unmount{dir, refused.empty() && fault.prepare == small_file_system};
  if (!refused.empty()) MISSING_REAL_PART(refused);
  if (fault.target != nullptr) dir.write(fault.target, std::string(fault.filled, '.'));
  const RunOutcome run = run_program(dir.path(), [in_child = fault.in_child] {
    redirect(2, error_file, O_WRONLY | O_CREAT | O_TRUNC);
    in_child();
  });
  const std::string target = fault.target != nullptr ? dir.read(fault.target) : "";

  const bool cut_short = expected.screen.size() > fault.takes;
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, expected.status != 0 ? expected.status : cut_short ? fault.code : 0);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(dir.read("rezultat.txt"), expected.result);
  EXPECT_EQ(dir.read(error_file),
            cut_short && fault.message != nullptr
                ? std::string("matrix_report: standard output: ") + fault.message + "\n"
                : "");
  // What fitted arrived whole and in order, after the filling.
  if (fault.target != nullptr) {
    EXPECT_EQ(target, std::string(fault.filled, '.') + expected.screen.substr(0, fault.takes));
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, LostOutput,
                         ::testing::Combine(::testing::ValuesIn(output_faults),
                                            ::testing::ValuesIn(runs)),
                         case_name);

// ---- An answered option -----------------------------------------------------
//
// The usage text goes out in one write before anything starts, so nothing
// is ignored yet: a standard output that refuses it is named on standard
// error and costs the status, as at the end of a run, while a file-size
// limit ends the process by its signal, as it ends any writer that has not
// asked otherwise.

struct RefusedAnswer {
  const char* name;
  Prepare prepare;
  void (*in_child)();
  const char* target;  // the file in the folder that receives standard output
  std::size_t filled;
  int status;           // when the process exits
  int signal;           // when a signal ends it
  const char* message;  // named on standard error, or nullptr
};

void PrintTo(const RefusedAnswer& row, std::ostream* out) { *out << row.name; }

const std::array refused_answers = {
    RefusedAnswer{"read_only", nothing_to_prepare, read_only_output, nullptr, 0, bad_handle, 0,
                  "Bad file descriptor"},
    RefusedAnswer{"full_device", full_device, output_full_device, nullptr, 0, disk_write_error, 0,
                  "No space left on device"},
    RefusedAnswer{"full_file_system", small_file_system, output_on_small_file_system,
                  small_fs_output_file, small_fs_size - room, disk_write_error, 0,
                  "No space left on device"},
    RefusedAnswer{"size_limit", nothing_to_prepare, output_over_size_limit, output_file,
                  size_limit - room, -1, SIGXFSZ, nullptr},
};

class AnswerRefused : public ::testing::TestWithParam<RefusedAnswer> {};

TEST_P(AnswerRefused, IsNamedAndCostsTheStatus) {
  const RefusedAnswer& row = GetParam();
  TempDir dir;
  const std::string refused = row.prepare(dir);
  const SmallFileSystemGone unmount{dir, refused.empty() && row.prepare == small_file_system};
  if (!refused.empty()) MISSING_REAL_PART(refused);
  if (row.target != nullptr) dir.write(row.target, std::string(row.filled, '.'));
  StartedProgram started = start_command(dir.path(), program_command(program_path(), {"--help"}),
                                         [in_child = row.in_child] {
                                           redirect(2, error_file, O_WRONLY | O_CREAT | O_TRUNC);
                                           in_child();
                                         });
  const RunOutcome run = finish_program(started, std::chrono::seconds(10));

  EXPECT_EQ(run.signal, row.signal);
  EXPECT_EQ(run.exit_status, row.status);
  EXPECT_EQ(dir.read(error_file),
            row.message != nullptr
                ? std::string("matrix_report: standard output: ") + row.message + "\n"
                : "");
  EXPECT_FALSE(fs::exists(dir.path() / "rezultat.txt"));
}

INSTANTIATE_TEST_SUITE_P(Outputs, AnswerRefused, ::testing::ValuesIn(refused_answers), case_name);

}  // namespace
