// Faults met when the program opens its two files or first reads: each
// made by the situation that really gives it (a missing folder, a path
// through a plain file, a name too long, a read-only or full disk, a
// program being run, an append-only file, a device that fails), what the
// host refuses becomes the run-time error of the statement that failed, with
// the code written here, and the result file is left as the failure found
// it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "tests/faults/fault_support.h"
#include "tests/support/case_name.h"
#include "tests/support/real_part.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* any_input = "2 2 1 2 3 4 5 6\r\n";
constexpr const char* old_report = "an old report";

// What must be found under the result file's name after the run.
enum class ResultLeft { absent, empty, old_report, directory, link, running_program };

// The program that result_being_run runs as rezultat.txt.
constexpr const char* busy_program = "/bin/sleep";
pid_t busy_pid = -1;

// Permissions are chosen to refuse the owner as well, so that a run that
// is not root meets the same refusals as user 65534 under root.
void missing_input(const TempDir&) {}

void input_is_directory(const TempDir& dir) { fs::create_directory(dir.path() / "ishodnii.txt"); }

void result_is_directory(const TempDir& dir) {
  dir.write("ishodnii.txt", any_input);
  fs::create_directory(dir.path() / "rezultat.txt");
}

void input_not_readable(const TempDir& dir) {
  fs::permissions(dir.path(), fs::perms::all);
  dir.write("ishodnii.txt", any_input);
  fs::permissions(dir.file("ishodnii.txt"), fs::perms::none);
}

void result_not_writable(const TempDir& dir) {
  fs::permissions(dir.path(), fs::perms::all);
  dir.write("ishodnii.txt", any_input);
  fs::permissions(dir.file("ishodnii.txt"), fs::perms::all);
  dir.write("rezultat.txt", old_report);
  fs::permissions(dir.file("rezultat.txt"),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

void result_not_creatable(const TempDir& dir) {
  dir.write("ishodnii.txt", any_input);
  fs::permissions(dir.file("ishodnii.txt"), fs::perms::all);
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
}

void working_directory_present(const TempDir& dir) { fs::create_directory(dir.path() / "gone"); }

void with_input(const TempDir& dir) { dir.write("ishodnii.txt", any_input); }

void no_change() {}

// The child stands in a folder that no longer exists when the program
// starts.
void remove_working_directory() {
  if (chdir("gone") != 0 || rmdir("../gone") != 0) _exit(126);
}

// Room for the standard handles and the input file, none for the result.
// Handles the test inherited are closed first so that they take no room.
void four_open_files() {
  if (close_range(3, ~0U, 0) != 0) _exit(126);
  const rlimit limit{4, 4};
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(126);
}

void plain_file(const TempDir& dir) { dir.write("plain", "a file, not a folder"); }

// open(2) follows the link and meets a plain file where a folder should
// be: ENOTDIR.
void input_through_plain_file(const TempDir& dir) {
  plain_file(dir);
  fs::create_symlink("plain/ishodnii.txt", dir.path() / "ishodnii.txt");
}

void result_through_plain_file(const TempDir& dir) {
  with_input(dir);
  plain_file(dir);
  fs::create_symlink("plain/rezultat.txt", dir.path() / "rezultat.txt");
}

// A name part longer than any file system takes: ENAMETOOLONG, which no
// code names, so its number (36) passes through.
void result_name_too_long(const TempDir& dir) {
  with_input(dir);
  fs::create_symlink(std::string(300, 'x'), dir.path() / "rezultat.txt");
}

// The process's own memory at address 0 is never mapped: reading it is an
// input or output error (EIO).
void input_read_fails(const TempDir& dir) {
  fs::create_symlink("/proc/self/mem", dir.path() / "ishodnii.txt");
}

// Append-only: opening it for anything but appending is refused (EPERM),
// even to root. Only the first user namespace's root may set the flag.
void result_append_only(const TempDir& dir) {
  with_input(dir);
  dir.write("rezultat.txt", old_report);
  const int fd = open(dir.file("rezultat.txt").c_str(), O_RDONLY);
  int flags = 0;
  const bool set = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                   (flags |= FS_APPEND_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
  const int set_error = errno;
  if (fd >= 0) close(fd);
  if (!set && set_error == EPERM && in_own_user_namespace()) {
    MISSING_REAL_PART(
        "cannot make a file append-only in a user namespace: the flag needs root outside one "
        "(CAP_LINUX_IMMUTABLE)");
  }
  ASSERT_TRUE(set) << "cannot make the file append-only (" << std::strerror(set_error) << ")";
}

// A program file that is running cannot be opened for writing (ETXTBSY).
// It runs until the test ends it; the open comes only once it runs.
void result_being_run(const TempDir& dir) {
  with_input(dir);
  fs::copy_file(busy_program, dir.path() / "rezultat.txt");
  int started[2];
  ASSERT_EQ(pipe2(started, O_CLOEXEC), 0);
  busy_pid = fork();
  if (busy_pid == 0) {
    const std::string path = dir.file("rezultat.txt");
    execl(path.c_str(), path.c_str(), "60", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(started[1]);
  char byte = 0;
  EXPECT_EQ(read(started[0], &byte, 1), 0) << "the busy program did not start";
  close(started[0]);
}

struct EndBusyProgram {
  ~EndBusyProgram() {
    if (busy_pid <= 0) return;
    kill(busy_pid, SIGKILL);
    waitpid(busy_pid, nullptr, 0);
    busy_pid = -1;
  }
};

struct OpenFault {
  const char* name;
  void (*setup)(const TempDir&);
  void (*in_child)();
  bool as_ordinary_user;
  int code;
  StatementPoint point;
  ResultLeft result;
  // A small disk of its own for the folder (tmpfs options), made read-only
  // after the setup when asked.
  const char* disk = nullptr;
  bool read_only_disk = false;
};

void PrintTo(const OpenFault& fault, std::ostream* out) { *out << fault.name; }

constexpr std::array open_faults = {
    OpenFault{"missing_input", missing_input, no_change, false, 2, StatementPoint::open_input,
              ResultLeft::absent},
    OpenFault{"input_is_directory", input_is_directory, no_change, false, 5,
              StatementPoint::open_input, ResultLeft::absent},
    OpenFault{"result_is_directory", result_is_directory, no_change, false, 5,
              StatementPoint::open_result, ResultLeft::directory},
    OpenFault{"input_not_readable", input_not_readable, no_change, true, 5,
              StatementPoint::open_input, ResultLeft::absent},
    OpenFault{"result_not_writable", result_not_writable, no_change, true, 5,
              StatementPoint::open_result, ResultLeft::old_report},
    OpenFault{"result_not_creatable", result_not_creatable, no_change, true, 5,
              StatementPoint::open_result, ResultLeft::absent},
    OpenFault{"working_directory_removed", working_directory_present, remove_working_directory,
              false, 3, StatementPoint::open_input, ResultLeft::absent},
    OpenFault{"too_many_open_files", with_input, four_open_files, false, 4,
              StatementPoint::open_result, ResultLeft::absent},
    OpenFault{"input_through_plain_file", input_through_plain_file, no_change, false, 3,
              StatementPoint::open_input, ResultLeft::absent},
    OpenFault{"result_through_plain_file", result_through_plain_file, no_change, false, 3,
              StatementPoint::open_result, ResultLeft::link},
    OpenFault{"result_name_too_long", result_name_too_long, no_change, false, 36,
              StatementPoint::open_result, ResultLeft::link},
    OpenFault{"input_read_fails", input_read_fails, no_change, false, 162, StatementPoint::header,
              ResultLeft::empty},
    OpenFault{"result_being_run", result_being_run, no_change, false, 5,
              StatementPoint::open_result, ResultLeft::running_program},
    OpenFault{"result_on_read_only_disk", with_input, no_change, false, 5,
              StatementPoint::open_result, ResultLeft::absent, "size=64k", true},
    OpenFault{"result_on_disk_without_free_inode", with_input, no_change, false, 101,
              StatementPoint::open_result, ResultLeft::absent, "size=64k,nr_inodes=2"},
    OpenFault{"result_append_only", result_append_only, no_change, false, 5,
              StatementPoint::open_result, ResultLeft::old_report, "size=64k"},
};

class OpenFaults : public ::testing::TestWithParam<OpenFault> {};

TEST_P(OpenFaults, EndWithTheOpensCodeAndLeaveTheResultAsFound) {
  const OpenFault& fault = GetParam();
  if (fault.as_ordinary_user && !ordinary_user_available()) {
    MISSING_REAL_PART(
        "cannot become user 65534 here (setuid refused): the permission refusal needs an "
        "ordinary user");
  }
  TempDir dir;
  std::optional<SmallDisk> disk;
  if (fault.disk != nullptr) {
    disk.emplace(dir.path(), fault.disk);
    if (!disk->mounted()) MISSING_REAL_PART(disk->why_not_mounted());
  }
  const EndBusyProgram end_busy_program;
  fault.setup(dir);
  if (::testing::Test::HasFatalFailure() || ::testing::Test::IsSkipped()) return;
  if (fault.read_only_disk) {
    ASSERT_TRUE(disk->make_read_only());
  }
  const RunOutcome run = run_program(
      dir.path(),
      [&fault] {
        if (fault.as_ordinary_user && !become_ordinary_user()) _exit(126);
        fault.in_child();
      },
      fault.as_ordinary_user ? program_for_ordinary_user() : program_path());
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, fault.code);
  // Nothing has been shown yet, so the report line stands alone.
  EXPECT_EQ(run.output, error_line(fault.code, fault.point));
  const fs::path result = dir.path() / "rezultat.txt";
  switch (fault.result) {
    case ResultLeft::absent:
      EXPECT_FALSE(fs::exists(fs::symlink_status(result)));
      break;
    case ResultLeft::empty:
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(result)));
      EXPECT_EQ(dir.read("rezultat.txt"), "");
      break;
    case ResultLeft::old_report:
      EXPECT_EQ(dir.read("rezultat.txt"), old_report);
      break;
    case ResultLeft::directory:
      EXPECT_TRUE(fs::is_directory(result));
      EXPECT_TRUE(fs::is_empty(result));
      break;
    case ResultLeft::link:
      EXPECT_TRUE(fs::is_symlink(result));
      break;
    case ResultLeft::running_program:
      EXPECT_EQ(dir.read("rezultat.txt"), read_file(busy_program));
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, OpenFaults, ::testing::ValuesIn(open_faults), case_name);

// The permission rows above prove something only if user 65534 can run the
// program in such a folder when nothing is refused.
TEST(OrdinaryUser, RunsTheFullReportWhereNothingIsRefused) {
  if (!ordinary_user_available()) {
    MISSING_REAL_PART("cannot become user 65534 here (setuid refused)");
  }
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::all);
  dir.write("ishodnii.txt", full_report().input);
  const RunOutcome run = run_program(
      dir.path(),
      [] {
        if (!become_ordinary_user()) _exit(126);
      },
      program_for_ordinary_user());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output, full_report().screen);
  EXPECT_EQ(dir.read("rezultat.txt"), full_report().result);
}

}  // namespace
