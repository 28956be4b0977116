// What the program's tree installs and packs. A plain install puts the program
// in bin/, its compressed manual page in share/man/man1/ and LICENSE and
// README.md in share/doc/matrix_report/, each place one of GNUInstallDirs'
// and moved by its variable. The Debian package holds the program, the
// page, and in share/doc/matrix-report/ the copyright file (made from
// LICENSE) and the changelog instead, and names the program's architecture.
// Each copy of the program runs the full report; and the native package
// passes lintian. The plain installs are made from trees of their own
// (own_tree.h); the package is the build folder's, which cpack installs
// into a folder of its own. That the package is the same to the byte
// however it is made is package_bytes_test.cpp's.
#include <gtest/gtest.h>
#include <sys/stat.h>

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

constexpr const char* build_dir = MATRIX_REPORT_BUILD_DIR;
constexpr const char* program_in_tree = "bin/matrix_report";
constexpr const char* manual_in_tree = "share/man/man1/matrix_report.1.gz";
constexpr const char* licence_in_tree = "share/doc/matrix_report/LICENSE";
constexpr const char* readme_in_tree = "share/doc/matrix_report/README.md";
constexpr const char* copyright_in_tree = "share/doc/matrix-report/copyright";
constexpr const char* changelog_in_tree = "share/doc/matrix-report/changelog.gz";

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

// The changelog as the build compressed it.
void expect_changelog(const fs::path& changelog) {
  ASSERT_TRUE(fs::is_regular_file(changelog)) << changelog;
  EXPECT_EQ(read_file(changelog.string()), read_file(MATRIX_REPORT_CHANGELOG)) << changelog;
}

// The copyright file in the machine-readable form: one paragraph for every
// file with LICENSE's holder and, as the licence text (each line indented by
// one space, an empty line as " ."), LICENSE's terms.
void expect_copyright_from_licence(const fs::path& copyright) {
  ASSERT_TRUE(fs::is_regular_file(copyright)) << copyright;
  const std::string licence = read_file(source_root() + "/LICENSE");
  const std::string holder_line = "Copyright (c) ";
  const std::size_t holder = licence.find(holder_line);
  ASSERT_NE(holder, std::string::npos) << licence;
  const std::size_t holder_end = licence.find('\n', holder);
  std::string expected =
      "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
      "Upstream-Name: matrix_report\n";
  std::string terms;
  std::istringstream lines(licence.substr(licence.find_first_not_of('\n', holder_end)));
  for (std::string line; std::getline(lines, line);)
    terms += line.empty() ? " .\n" : " " + line + "\n";
  const std::string text = read_file(copyright.string());
  EXPECT_TRUE(text.starts_with(expected)) << text;
  const std::string files =
      "\nFiles: *\nCopyright: " +
      licence.substr(holder + holder_line.size(), holder_end - holder - holder_line.size()) +
      "\nLicense: Expat\n" + terms;
  EXPECT_NE(text.find(files), std::string::npos) << text << "\nlacks\n" << files;
}

// The Debian architecture of the program in the ELF file `path`, told by
// its header: the machine and the word size, and for 32-bit ARM the
// floating-point calling convention. Empty for a machine not listed.
std::string debian_architecture_of(const std::string& path) {
  const std::string header = read_file(path).substr(0, 40);
  if (header.size() < 40 || header.compare(0, 4, "\177ELF") != 0) return {};
  const bool wide = header[4] == 2;        // EI_CLASS: ELFCLASS64
  const bool big_endian = header[5] == 2;  // EI_DATA: ELFDATA2MSB
  const auto byte = [&](std::size_t at) { return static_cast<unsigned>(header[at] & 0xff); };
  const auto half = [&](std::size_t at) {
    return big_endian ? byte(at) << 8 | byte(at + 1) : byte(at + 1) << 8 | byte(at);
  };
  // The low half of e_flags, in a 32-bit file; EF_ARM_ABI_FLOAT_HARD is 0x400.
  const unsigned flags = big_endian ? half(38) : half(36);
  switch (half(18)) {  // e_machine
    case 3:
      return "i386";
    case 22:
      return wide ? "s390x" : "s390";
    case 40:
      return (flags & 0x400) != 0 ? "armhf" : "armel";
    case 62:
      return "amd64";
    case 183:
      return "arm64";
    case 243:
      return wide ? "riscv64" : "";
    default:
      return {};
  }
}

// The architecture dpkg gives the machine that runs the tests; empty
// without dpkg.
std::string machine_architecture() {
  const std::string dpkg = find_tool("dpkg");
  if (dpkg.empty()) return {};
  TempDir here;
  std::string name = run_command(here.path(), {dpkg, "--print-architecture"}).run.output;
  while (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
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

// Packs the build tree with cpack into `out`; `package` is the .deb made.
void make_package(const fs::path& out, fs::path& package) {
  const std::string config = std::string(build_dir) + "/CPackConfig.cmake";
  const CommandOutcome pack =
      run_command(out, {MATRIX_REPORT_CPACK, "-G", "DEB", "--config", config, "-B", out});
  ASSERT_EQ(pack.run.exit_status, 0) << pack.run.output << preinstall_log(out);
  for (const auto& entry : fs::directory_iterator(out)) {
    if (entry.path().extension() == ".deb") package = entry.path();
  }
  ASSERT_FALSE(package.empty()) << "no .deb made:\n" << pack.run.output;
}

// Every file under `root`, by its path from there.
std::set<std::string> files_under(const fs::path& root) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root).string());
  }
  return files;
}

// A copy of a source file, the very bytes.
void expect_copy_of_source(const fs::path& copy, const std::string& source_name) {
  ASSERT_TRUE(fs::is_regular_file(copy)) << copy;
  EXPECT_EQ(read_file(copy.string()), read_file(source_root() + "/" + source_name)) << copy;
}

// Installed from a tree of its own, so that the build folder's
// install_manifest.txt (root's after a `sudo cmake --install`) plays no part.
TEST(Install, PutsProgramManualPageAndDocumentsUnderThePrefix) {
  TempDir tree;
  TempDir prefix;
  ASSERT_EQ(failure_of(tree.path(), configure_program_alone(quick_build)), "");
  ASSERT_EQ(build_and_install(tree.path(), prefix.path()), "");

  // The Debian package's own documents stay out of it.
  EXPECT_EQ(files_under(prefix.path()), (std::set<std::string>{program_in_tree, manual_in_tree,
                                                               licence_in_tree, readme_in_tree}));
  const fs::path program = prefix.path() / program_in_tree;
  ASSERT_TRUE(executable(program)) << program << " is missing or not executable";
  expect_full_report(program);
  expect_manual_page(prefix.path() / manual_in_tree);
  expect_copy_of_source(prefix.path() / licence_in_tree, "LICENSE");
  expect_copy_of_source(prefix.path() / readme_in_tree, "README.md");
}

// A tree configured with other places for the program, the data (and so
// the manual pages under it) and the documents installs into exactly
// those.
TEST(Install, HonoursTheInstallDirectoryVariables) {
  TempDir tree;
  TempDir prefix;
  const std::string configure = configure_program_alone(
      MATRIX_REPORT_C_COMPILER, MATRIX_REPORT_CXX_COMPILER,
      std::string(quick_build) +
          " -DCMAKE_INSTALL_BINDIR=programs -DCMAKE_INSTALL_DATAROOTDIR=data"
          " -DCMAKE_INSTALL_DOCDIR=notes/matrix");
  ASSERT_EQ(failure_of(tree.path(), configure), "");
  ASSERT_EQ(build_and_install(tree.path(), prefix.path()), "");
  EXPECT_EQ(files_under(prefix.path()),
            (std::set<std::string>{"programs/matrix_report", "data/man/man1/matrix_report.1.gz",
                                   "notes/matrix/LICENSE", "notes/matrix/README.md"}));
  EXPECT_TRUE(executable(prefix.path() / "programs/matrix_report"));
}

// A first configure that stops because neither compiler is there (as
// before the user installs it) leaves nothing that the next one, with the
// compilers in place, trips over: the tree builds, and its install puts
// the program that it built, which gives the full report.
TEST(Install, WorksInATreeWhoseFirstConfigureFoundNoCompiler) {
  TempDir tree;
  TempDir prefix;
  const std::string missing =
      configure_program_alone("/nonexistent/clang", "/nonexistent/clang++", quick_build);
  ASSERT_NE(failure_of(tree.path(), missing), "") << "a configure without compilers succeeded";
  ASSERT_EQ(
      failure_of(tree.path(), configure_program_alone(MATRIX_REPORT_C_COMPILER,
                                                      MATRIX_REPORT_CXX_COMPILER, quick_build)),
      "");
  ASSERT_EQ(build_and_install(tree.path(), prefix.path()), "");
  EXPECT_EQ(files_under(prefix.path()), (std::set<std::string>{program_in_tree, manual_in_tree,
                                                               licence_in_tree, readme_in_tree}));
  expect_full_report(prefix.path() / program_in_tree);
}

// A package for a machine other than this one (a cross build's, a 32-bit
// one) names the program's architecture, and, as dpkg-shlibdeps cannot
// read the libraries of a foreign program, names the C library plainly.
TEST(DebianPackage, HoldsProgramManualPageAndDocuments) {
  const std::string dpkg_deb = find_tool("dpkg-deb");
  if (dpkg_deb.empty())
    MISSING_REAL_PART("dpkg-deb is not installed: no Debian package to look into");
  const std::string architecture = debian_architecture_of(program_path());
  ASSERT_NE(architecture, "") << "the program's machine is none a Debian package is made for";
  const bool foreign = architecture != machine_architecture();
  if (!foreign && find_tool("dpkg-shlibdeps").empty()) {
    MISSING_REAL_PART(
        "dpkg-shlibdeps is not installed: the package's dependencies cannot be found");
  }
  if (!foreign && find_tool("file").empty()) {
    MISSING_REAL_PART("file is not installed: cpack needs it to hand the binary to dpkg-shlibdeps");
  }
  if (!fs::exists(MATRIX_REPORT_CPACK)) MISSING_REAL_PART("cpack is not installed");
  TempDir out;
  fs::path package;
  ASSERT_NO_FATAL_FAILURE(make_package(out.path(), package));

  // Its files, directories left out: exactly the program, the page, the
  // copyright file and the changelog (not the plain install's LICENSE and
  // README).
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
                                          "./usr/share/doc/matrix-report/changelog.gz",
                                          "./usr/share/doc/matrix-report/copyright",
                                          "./usr/share/man/man1/matrix_report.1.gz"}))
      << contents.run.output;

  const CommandOutcome fields = run_command(
      out.path(),
      {dpkg_deb, "-f", package.string(), "Package", "Version", "Architecture", "Depends"});
  ASSERT_EQ(fields.run.exit_status, 0);
  EXPECT_NE(fields.run.output.find("Architecture: " + architecture + "\n"), std::string::npos)
      << fields.run.output;
  if (foreign) {
    EXPECT_TRUE(fields.run.output.ends_with("Depends: libc6\n")) << fields.run.output;
  }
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
  expect_copyright_from_licence(unpacked.path() / "usr" / copyright_in_tree);
  expect_changelog(unpacked.path() / "usr" / changelog_in_tree);
}

// Debian's checks of a package: no error and no warning (stripped binary,
// copyright file, changelog, description, maintainer, section, priority).
// Asked of a build whose program runs here without an emulator.
TEST(DebianPackage, PassesLintian) {
  SKIP_UNDER_EMULATION(
      "lintian is asked of the native package only; a cross build's names its C library without "
      "the version dpkg-shlibdeps would find");
  if (MATRIX_REPORT_FULLY_STATIC != 0) {
    // A skip in CI too: the default build packs and checks the same files.
    GTEST_SKIP() << "a fully static build: Debian takes no statically linked program, so its "
                    "package is built with libc shared";
  }
  const std::string lintian = find_tool("lintian");
  if (lintian.empty()) MISSING_REAL_PART("lintian is not installed: the package cannot be checked");
  if (!fs::exists(MATRIX_REPORT_CPACK)) MISSING_REAL_PART("cpack is not installed");
  TempDir out;
  fs::path package;
  ASSERT_NO_FATAL_FAILURE(make_package(out.path(), package));

  const CommandOutcome lint = run_command(
      out.path(), {lintian, "--fail-on", "error,warning", "--display-info", package.string()});
  EXPECT_EQ(lint.run.exit_status, 0) << lint.run.output;
  std::istringstream lines(lint.run.output);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_FALSE(line.starts_with("E: ") || line.starts_with("W: ")) << line;
  }
  RecordProperty("lintian", lint.run.output);
}

}  // namespace
