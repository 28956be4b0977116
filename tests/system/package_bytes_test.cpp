// The Debian package is the same to the byte however it is made from the
// same sources: from two folders at two times, under the umasks 0022 and
// 0002, and after a configure that found no git, no dpkg-shlibdeps and no
// file (they are looked for again when the package is made). Each package
// is made in a tree of its own, a release build of the program alone, and
// each of its files carries the time of the source's last commit, or
// SOURCE_DATE_EPOCH's when that is set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/real_part.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_pane.h"
#include "tests/system/own_tree.h"
#include "tests/system/system_support.h"

namespace fs = std::filesystem;

namespace {

// How a package is made: the umask of its configure, build and pack; the
// PATH of its configure, when not the test's own, and then only that PATH
// is searched (CMake's own places, /usr/bin among them, left out); the
// environment that env(1) gives cpack.
struct PackSteps {
  std::string umask = "0022";
  std::string configure_path;
  std::string pack_environment = "-u SOURCE_DATE_EPOCH";
};

// Configures a release build of the program alone in `tree`, builds it and
// packs it, all as `steps` say; `package` is the .deb made, in the folder
// `out` of `tree`, and `configure_said` what the configure printed.
void make_release_package(const TempDir& tree, const PackSteps& steps, const std::string& out,
                          fs::path& package, std::string* configure_said = nullptr) {
  const std::string umask = "umask " + steps.umask + " && ";
  const bool own_path = !steps.configure_path.empty();
  const std::string path = own_path ? "PATH=" + shell_quoted(steps.configure_path) + " " : "";
  const std::string options = std::string("-DCMAKE_BUILD_TYPE=Release") +
                              (own_path ? " -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF" : "");
  const CommandOutcome configure = run_command(
      tree.path(), {"/bin/sh", "-c", umask + path + configure_program_alone(options) + " 2>&1"});
  ASSERT_EQ(configure.run.exit_status, 0) << configure.run.output;
  if (configure_said != nullptr) *configure_said = configure.run.output;
  ASSERT_EQ(failure_of(tree.path(),
                       umask + shell_quoted(MATRIX_REPORT_CMAKE) + " --build build --parallel 4"),
            "");
  ASSERT_EQ(failure_of(tree.path(), umask + "env " + steps.pack_environment + " " +
                                        shell_quoted(MATRIX_REPORT_CPACK) +
                                        " -G DEB --config build/CPackConfig.cmake -B " + out),
            "");
  for (const auto& entry : fs::directory_iterator(tree.path() / out)) {
    if (entry.path().extension() == ".deb") package = entry.path();
  }
  ASSERT_FALSE(package.empty()) << "no .deb made in " << tree.path() / out;
}

// The package's entries as dpkg-deb lists them, times in UTC.
std::string listing(const std::string& dpkg_deb, const fs::path& package) {
  return run_command(package.parent_path(), {"/usr/bin/env", "TZ=UTC", dpkg_deb, "-c", package})
      .run.output;
}

// The times of the package's entries, "YYYY-MM-DD HH:MM" in UTC, as
// dpkg-deb lists them after the type, the owner and the size.
std::set<std::string> entry_times(const std::string& dpkg_deb, const fs::path& package) {
  std::set<std::string> times;
  std::istringstream lines(listing(dpkg_deb, package));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string mode, owner, size, day, minute;
    if (fields >> mode >> owner >> size >> day >> minute) times.insert(day + " " + minute);
  }
  return times;
}

// `seconds` after 1970 in UTC, as entry_times gives a time.
std::string utc_minute(long long seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  gmtime_r(&time, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
  return text;
}

// What the tests need: dpkg-deb to look into a package, and git with the
// source's last commit to give its time.
class DebianPackageBytes : public testing::Test {
 protected:
  void SetUp() override {
    dpkg_deb_ = find_tool("dpkg-deb");
    if (dpkg_deb_.empty()) MISSING_REAL_PART("dpkg-deb is not installed: no package to look into");
    const std::string git = find_tool("git");
    const CommandOutcome commit =
        git.empty()
            ? CommandOutcome{}
            : run_command(source_root(), {git, "-C", source_root(), "log", "-1", "--format=%ct"});
    if (git.empty() || commit.run.exit_status != 0) {
      MISSING_REAL_PART(
          "no git, or the source is no git checkout: without SOURCE_DATE_EPOCH the package "
          "carries the time it is made");
    }
    commit_minute_ = utc_minute(std::stoll(commit.run.output));
  }

  // The two packages are the same to the byte, and every entry carries the
  // last commit's time.
  void expect_same(const fs::path& first, const fs::path& second) {
    EXPECT_EQ(first.filename(), second.filename());
    EXPECT_TRUE(read_file(first.string()) == read_file(second.string()))
        << "the two packages differ:\n"
        << listing(dpkg_deb_, first) << "and\n"
        << listing(dpkg_deb_, second);
    EXPECT_EQ(entry_times(dpkg_deb_, first), std::set<std::string>{commit_minute_});
  }

  std::string dpkg_deb_;
  std::string commit_minute_;
};

// Two build folders configured, built and packed one after the other; with
// SOURCE_DATE_EPOCH set, its time instead of the commit's.
TEST_F(DebianPackageBytes, IsTheSameFromTwoFoldersAtTwoTimes) {
  TempDir first;
  TempDir second;
  fs::path first_package;
  fs::path second_package;
  ASSERT_NO_FATAL_FAILURE(make_release_package(first, {}, "packed", first_package));
  ASSERT_NO_FATAL_FAILURE(make_release_package(second, {}, "packed", second_package));
  expect_same(first_package, second_package);

  fs::path dated_package;
  PackSteps dated;
  dated.pack_environment = "SOURCE_DATE_EPOCH=1234567890";
  ASSERT_NO_FATAL_FAILURE(make_release_package(first, dated, "dated", dated_package));
  EXPECT_EQ(entry_times(dpkg_deb_, dated_package), std::set<std::string>{"2009-02-13 23:31"});
}

// The modes of the package's members are its own, not the builder's umask:
// the configure, the build and the pack under 0002 give the bytes that they
// give under 0022.
TEST_F(DebianPackageBytes, IsTheSameUnderTheUmasks0022And0002) {
  TempDir first;
  TempDir second;
  fs::path first_package;
  fs::path second_package;
  ASSERT_NO_FATAL_FAILURE(make_release_package(first, {}, "packed", first_package));
  PackSteps group_writable;
  group_writable.umask = "0002";
  ASSERT_NO_FATAL_FAILURE(make_release_package(second, group_writable, "packed", second_package));
  expect_same(first_package, second_package);
}

// A folder of links to every program on PATH but those named in
// `left_out`: a PATH without them.
std::string path_without(const fs::path& folder, const std::set<std::string>& left_out) {
  fs::create_directories(folder);
  std::istringstream entries(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
  for (std::string entry; std::getline(entries, entry, ':');) {
    std::error_code error;
    for (const auto& file : fs::directory_iterator(entry, error)) {
      const std::string name = file.path().filename().string();
      if (left_out.contains(name) || fs::exists(folder / name) ||
          access(file.path().c_str(), X_OK) != 0 || fs::is_directory(file.path()))
        continue;
      fs::create_symlink(file.path(), folder / name);
    }
  }
  return folder.string();
}

// The quick start configures before git and dpkg-dev are installed: the
// package made after they are is the one a configure with them gives.
TEST_F(DebianPackageBytes, IsTheSameAfterAConfigureWithoutGitDpkgShlibdepsAndFile) {
  if (find_tool("dpkg-shlibdeps").empty() || find_tool("file").empty())
    MISSING_REAL_PART("dpkg-shlibdeps or file is not installed: the package's dependencies differ");
  TempDir first;
  TempDir second;
  TempDir tools;
  fs::path first_package;
  fs::path second_package;
  ASSERT_NO_FATAL_FAILURE(make_release_package(first, {}, "packed", first_package));
  PackSteps without_tools;
  without_tools.configure_path = path_without(tools.path(), {"git", "dpkg-shlibdeps", "file"});
  std::string configure_said;
  ASSERT_NO_FATAL_FAILURE(
      make_release_package(second, without_tools, "packed", second_package, &configure_said));
  // A package for another machine (a cross build's) names the C library
  // plainly whatever is installed, and the configure says so instead.
  if (configure_said.find("names libc6 as its dependency without a version") == std::string::npos) {
    EXPECT_NE(configure_said.find("no dpkg-shlibdeps and file yet"), std::string::npos)
        << configure_said;
  }
  expect_same(first_package, second_package);
}

}  // namespace
