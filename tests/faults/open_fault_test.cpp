// Faults met when the program opens its two files: what the host refuses
// becomes the run-time error of the open that failed, and the result file
// is left as the failure found it.
#include <gtest/gtest.h>
#include <sys/resource.h>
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

constexpr const char* any_input = "2 2 1 2 3 4 5 6\r\n";
constexpr const char* old_report = "an old report";

// What must be found under the result file's name after the run.
enum class ResultLeft { absent, old_report, directory };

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

struct OpenFault {
  const char* name;
  void (*setup)(const TempDir&);
  void (*in_child)();
  bool as_ordinary_user;
  int code;
  CheckPoint point;
  ResultLeft result;
};

void PrintTo(const OpenFault& fault, std::ostream* out) { *out << fault.name; }

constexpr std::array open_faults = {
    OpenFault{"missing_input", missing_input, no_change, false, 2, CheckPoint::open_input,
              ResultLeft::absent},
    OpenFault{"input_is_directory", input_is_directory, no_change, false, 5, CheckPoint::open_input,
              ResultLeft::absent},
    OpenFault{"result_is_directory", result_is_directory, no_change, false, 5,
              CheckPoint::open_result, ResultLeft::directory},
    OpenFault{"input_not_readable", input_not_readable, no_change, true, 5, CheckPoint::open_input,
              ResultLeft::absent},
    OpenFault{"result_not_writable", result_not_writable, no_change, true, 5,
              CheckPoint::open_result, ResultLeft::old_report},
    OpenFault{"result_not_creatable", result_not_creatable, no_change, true, 5,
              CheckPoint::open_result, ResultLeft::absent},
    OpenFault{"working_directory_removed", working_directory_present, remove_working_directory,
              false, 3, CheckPoint::open_input, ResultLeft::absent},
    OpenFault{"too_many_open_files", with_input, four_open_files, false, 4, CheckPoint::open_result,
              ResultLeft::absent},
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
  fault.setup(dir);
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
    case ResultLeft::old_report:
      EXPECT_EQ(dir.read("rezultat.txt"), old_report);
      break;
    case ResultLeft::directory:
      EXPECT_TRUE(fs::is_directory(result));
      EXPECT_TRUE(fs::is_empty(result));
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
