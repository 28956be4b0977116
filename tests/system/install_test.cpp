// What the build tree installs and packs: the program in bin/ and its
// compressed manual page in share/man/man1/, by the install rules and in
// the Debian package, each copy running the full report.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/real_part.h"
#include "tests/support/temp_dir.h"
#include "tests/system/system_support.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* build_dir = MATRIX_REPORT_BUILD_DIR;
constexpr const char* program_in_tree = "bin/matrix_report";
constexpr const char* manual_in_tree = "share/man/man1/matrix_report.1.gz";

bool executable(const fs::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXOTH) != 0;
}

// An installed copy of the program gives the same full report.
void expect_full_report(const fs::path& program) {
  TempDir dir;
  prepare_folder(dir.path(), starting_folders[0]);
  const RunOutcome run = run_program(dir.path(), {}, program.string());
  EXPECT_EQ(run.exit_status, 0) << program;
  EXPECT_EQ(run.output, full_report().screen) << program;
  EXPECT_EQ(dir.read("rezultat.txt"), full_report().result) << program;
}

// The manual page as the build made it: gzip data, the very bytes.
void expect_manual_page(const fs::path& page) {
  ASSERT_TRUE(fs::is_regular_file(page)) << page;
  const std::string bytes = read_file(page.string());
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), "\x1f\x8b") << page << " is not gzip data";
  EXPECT_EQ(bytes, read_file(MATRIX_REPORT_MANUAL_PAGE)) << page;
}

// cpack first brings the whole build tree up to date (its "preinstall"
// step); what that build said, when it failed.
std::string preinstall_log(const fs::path& out) {
  const fs::path log = out / "_CPack_Packages" / "Linux" / "DEB" / "PreinstallOutput.log";
  if (!fs::exists(log)) return {};
  const std::string text = read_file(log.string());
  constexpr std::size_t tail = 3000;
  return "\nend of " + log.string() + ":\n" +
         (text.size() > tail ? text.substr(text.size() - tail) : text);
}

TEST(Install, PutsProgramAndManualPageUnderThePrefix) {
  TempDir prefix;
  TempDir work;
  const CommandOutcome install = run_command(
      work.path(), {MATRIX_REPORT_CMAKE, "--install", build_dir, "--prefix", prefix.path()});
  ASSERT_EQ(install.run.exit_status, 0) << install.run.output;

  const fs::path program = prefix.path() / program_in_tree;
  ASSERT_TRUE(executable(program)) << program << " is missing or not executable";
  expect_full_report(program);
  expect_manual_page(prefix.path() / manual_in_tree);
}

TEST(DebianPackage, HoldsProgramAndManualPage) {
  const std::string dpkg_deb = find_tool("dpkg-deb");
  if (dpkg_deb.empty())
    MISSING_REAL_PART("dpkg-deb is not installed: no Debian package to look into");
  if (find_tool("dpkg-shlibdeps").empty()) {
    MISSING_REAL_PART(
        "dpkg-shlibdeps is not installed: the package's dependencies cannot be found");
  }
  if (!fs::exists(MATRIX_REPORT_CPACK)) MISSING_REAL_PART("cpack is not installed");
  TempDir out;
  const std::string config = std::string(build_dir) + "/CPackConfig.cmake";
  const CommandOutcome pack = run_command(
      out.path(), {MATRIX_REPORT_CPACK, "-G", "DEB", "--config", config, "-B", out.path()});
  ASSERT_EQ(pack.run.exit_status, 0) << pack.run.output << preinstall_log(out.path());

  fs::path package;
  for (const auto& entry : fs::directory_iterator(out.path())) {
    if (entry.path().extension() == ".deb") package = entry.path();
  }
  ASSERT_FALSE(package.empty()) << "no .deb made:\n" << pack.run.output;

  // Its files, directories left out: exactly the program and the page.
  const CommandOutcome contents = run_command(out.path(), {dpkg_deb, "-c", package.string()});
  ASSERT_EQ(contents.run.exit_status, 0);
  std::set<std::string> files;
  std::istringstream lines(contents.run.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == 'd') continue;
    files.insert(line.substr(line.rfind(' ') + 1));
    if (line.ends_with("/bin/matrix_report")) {
      EXPECT_EQ(line.substr(0, 10), "-rwxr-xr-x") << line;
    }
  }
  EXPECT_EQ(files, (std::set<std::string>{"./usr/bin/matrix_report",
                                          "./usr/share/man/man1/matrix_report.1.gz"}))
      << contents.run.output;

  const CommandOutcome fields =
      run_command(out.path(), {dpkg_deb, "-f", package.string(), "Package", "Version", "Depends"});
  ASSERT_EQ(fields.run.exit_status, 0);
  EXPECT_NE(fields.run.output.find("Package: matrix-report\n"), std::string::npos)
      << fields.run.output;
  EXPECT_NE(fields.run.output.find("Version: " MATRIX_REPORT_VERSION "\n"), std::string::npos)
      << fields.run.output;
  if (MATRIX_REPORT_SANITIZED == 0) {
    // The C++ run-time library is linked in, so the package needs none.
    EXPECT_EQ(fields.run.output.find("libstdc++"), std::string::npos) << fields.run.output;
  }

  // The packed copies, unpacked, are the program and the page.
  TempDir unpacked;
  const CommandOutcome extract =
      run_command(out.path(), {dpkg_deb, "-x", package.string(), unpacked.path()});
  ASSERT_EQ(extract.run.exit_status, 0);
  expect_full_report(unpacked.path() / "usr" / program_in_tree);
  expect_manual_page(unpacked.path() / "usr" / manual_in_tree);
}

}  // namespace
