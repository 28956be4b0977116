// The README's command blocks held to what they say. Its install lines:
// the first one, with apt-get update, comes before the quick start; every
// package that CI installs (.ci/run) is named in one of them; and each is a
// package that Debian knows; and man-db is installed before the first
// `man`. The quick start, the run on the example, the install and its
// removal, run as they are written from the top of a copy of the source
// tree (/usr/local moved below a scratch folder): the program is where the
// README says, the example's report where it says, the install puts the
// program, and the removal takes all of it away. The Debian package's lines
// name the file that cpack makes and the package that apt removes.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/golden_files.h"
#include "tests/support/real_part.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_pane.h"
#include "tests/system/system_support.h"

namespace fs = std::filesystem;

namespace {

std::string readme() { return read_file(source_root() + "/README.md"); }

// The README's code blocks (lines indented by four spaces or more, within
// a list item too), each without its indent, in order.
std::vector<std::string> code_blocks() {
  std::istringstream lines(readme());
  std::vector<std::string> blocks;
  std::string block;
  std::size_t indent = 0;
  const auto close = [&] {
    if (!block.empty()) blocks.push_back(block);
    block.clear();
  };
  for (std::string line; std::getline(lines, line);) {
    const std::size_t text = line.find_first_not_of(' ');
    if (text != std::string::npos && text >= 4 && (block.empty() || text == indent)) {
      indent = text;
      block += line.substr(text) + "\n";
    } else {
      close();
    }
  }
  close();
  return blocks;
}

// The one code block that holds `mark`.
std::string block_with(const std::string& mark) {
  std::string found;
  int count = 0;
  for (const std::string& block : code_blocks()) {
    if (block.find(mark) != std::string::npos) {
      found = block;
      ++count;
    }
  }
  EXPECT_EQ(count, 1) << "the README has no one block with " << mark;
  return found;
}

// The packages that command lines install with apt-get: the words after
// each "apt-get install" up to the end of that command, options, files
// ("./...") and shell expansions left out.
std::set<std::string> installed_by(const std::string& text) {
  std::set<std::string> packages;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    bool installing = false;
    std::string previous;
    for (std::string word; words >> word; previous = word) {
      if (word == "&&" || word == ";" || word == "||" || word == "|") {
        installing = false;
      } else if (previous == "apt-get" && word == "install") {
        installing = true;
      } else if (installing && !word.starts_with("-") && !word.starts_with("./") &&
                 word.find('$') == std::string::npos) {
        packages.insert(word);
      }
    }
  }
  return packages;
}

// Every package that the README's code blocks install.
std::set<std::string> readme_packages() {
  std::set<std::string> packages;
  for (const std::string& block : code_blocks()) packages.merge(installed_by(block));
  return packages;
}

// Every package that .ci/run installs: its list of packages and every
// apt-get install line of its own.
std::set<std::string> ci_packages() {
  const std::string script = read_file(source_root() + "/.ci/run");
  std::set<std::string> packages;
  const std::size_t list = script.find("packages=(");
  EXPECT_NE(list, std::string::npos) << ".ci/run has no list of packages";
  if (list != std::string::npos) {
    const std::size_t start = list + std::string("packages=(").size();
    std::istringstream words(script.substr(start, script.find(')', start) - start));
    for (std::string word; words >> word;) packages.insert(word);
  }
  packages.merge(installed_by(script));
  return packages;
}

TEST(ReadmeInstallLines, NameEveryPackageThatCiInstalls) {
  const std::set<std::string> named = readme_packages();
  const std::set<std::string> installed = ci_packages();
  ASSERT_FALSE(installed.empty());
  for (const std::string& package : installed) {
    EXPECT_TRUE(named.contains(package))
        << package << " is installed by .ci/run but named in no install line of the README";
  }
}

TEST(ReadmeInstallLines, StartWithUpdateBeforeTheQuickStart) {
  const std::string text = readme();
  const std::size_t first_install = text.find("apt-get install");
  const std::size_t quick_start = text.find("\n## Quick start\n");
  ASSERT_NE(quick_start, std::string::npos) << "the README has no quick start";
  ASSERT_LT(first_install, quick_start) << "no install line comes before the quick start";
  const std::size_t line_start = text.rfind('\n', first_install) + 1;
  const std::string line = text.substr(line_start, text.find('\n', first_install) - line_start);
  EXPECT_EQ(line.find("    apt-get update && apt-get install -y "), 0u) << line;
}

// The architectures whose packages apt's lists can hold here: dpkg's own
// and the foreign ones added to it.
std::set<std::string> dpkg_architectures(const std::string& dpkg, const TempDir& work) {
  std::set<std::string> architectures;
  for (const char* ask : {"--print-architecture", "--print-foreign-architectures"}) {
    std::istringstream words(run_command(work.path(), {dpkg, ask}).run.output);
    for (std::string word; words >> word;) architectures.insert(word);
  }
  return architectures;
}

// Each name is one that apt's package lists hold, so that each line can be
// pasted on a Debian system; a name with an architecture after it
// (wine32:i386) names that architecture's package, looked up where dpkg
// has the architecture.
TEST(ReadmeInstallLines, NameOnlyPackagesDebianKnows) {
  const std::string apt_cache = find_tool("apt-cache");
  const std::string dpkg = find_tool("dpkg");
  if (apt_cache.empty() || dpkg.empty())
    MISSING_REAL_PART("apt-cache or dpkg is not installed: not a Debian system");
  TempDir work;
  if (run_command(work.path(), {apt_cache, "show", "cmake"}).run.exit_status != 0)
    MISSING_REAL_PART("apt's package lists are empty here (apt-get update fills them)");
  const std::set<std::string> named = readme_packages();
  ASSERT_FALSE(named.empty());
  const std::set<std::string> architectures = dpkg_architectures(dpkg, work);
  std::vector<std::string> looked_up;
  std::string not_here;
  for (const std::string& package : named) {
    const std::size_t colon = package.find(':');
    if (colon == std::string::npos || architectures.contains(package.substr(colon + 1))) {
      looked_up.push_back(package);
    } else {
      not_here += " " + package;
    }
  }
  // One look-up for all: apt-cache shows a record, "Package: NAME" first
  // and "Architecture: ARCH" later, for each name that it knows.
  std::vector<std::string> show = {apt_cache, "show", "--no-all-versions"};
  show.insert(show.end(), looked_up.begin(), looked_up.end());
  std::istringstream records(run_command(work.path(), show).run.output);
  std::set<std::string> known;
  std::string record;
  for (std::string line; std::getline(records, line);) {
    if (line.starts_with("Package: ")) {
      record = line.substr(9);
      known.insert(record);
    } else if (line.starts_with("Architecture: ")) {
      known.insert(record + ":" + line.substr(14));
    }
  }
  for (const std::string& package : looked_up)
    EXPECT_TRUE(known.contains(package)) << package << " is no package that Debian knows";
  if (!not_here.empty()) {
    MISSING_REAL_PART("dpkg has not the architecture of" + not_here +
                      " here (dpkg --add-architecture, then apt-get update): not looked up");
  }
}

// Pasted from the top, the first `man` finds man-db installed.
TEST(ReadmeInstallLines, InstallManDbBeforeTheFirstMan) {
  std::set<std::string> installed;
  for (const std::string& block : code_blocks()) {
    std::istringstream lines(block);
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("man ")) {
        EXPECT_TRUE(installed.contains("man-db")) << "\"" << line << "\" before man-db's install";
        return;
      }
      installed.merge(installed_by(line));
    }
  }
  ADD_FAILURE() << "the README shows no man line";
}

TEST(ReadmeDebianPackageLines, NameTheFileCpackMakesAndThePackageAptRemoves) {
  const std::string block = block_with("cpack -G DEB");
  EXPECT_NE(
      block.find("apt-get install ./build/release/matrix-report_" MATRIX_REPORT_VERSION "_*.deb\n"),
      std::string::npos)
      << block;
  EXPECT_NE(block.find("apt-get remove matrix-report\n"), std::string::npos) << block;
}

// A copy of the source tree at `copy`, without its build folders, its
// version control and the web page's npm packages.
void copy_source_tree(const fs::path& copy) {
  const fs::path source = source_root();
  for (auto entry = fs::recursive_directory_iterator(source);
       entry != fs::recursive_directory_iterator(); ++entry) {
    const fs::path relative = fs::relative(entry->path(), source);
    const std::string top = relative.begin()->string();
    if (top.starts_with("build") || top == ".git" || relative == "web/node_modules") {
      entry.disable_recursion_pending();
      continue;
    }
    if (entry->is_directory()) {
      fs::create_directories(copy / relative);
    } else if (entry->is_regular_file()) {
      fs::copy_file(entry->path(), copy / relative);
    }
  }
}

// `block` run by sh -e from `folder`, with `environment` (as env(1) takes
// it) set; what it said when it failed, else "".
std::string failure_of_block(const fs::path& folder, const std::string& block,
                             const std::vector<std::string>& environment = {}) {
  std::vector<std::string> command = {"/usr/bin/env"};
  command.insert(command.end(), environment.begin(), environment.end());
  command.insert(command.end(), {"sh", "-e", "-c", block + " 2>&1"});
  const CommandOutcome run = run_command(folder, command);
  return run.run.exit_status == 0 ? std::string() : block + "said:\n" + run.run.output;
}

// `block` with every /usr/local moved below `root`; a block that names
// /usr/local otherwise than as a word of its own is refused, so that no
// test ever writes to or removes from the machine's own.
std::string below(const fs::path& root, const std::string& block) {
  std::string moved;
  for (std::size_t at = 0;;) {
    const std::size_t next = block.find("/usr/local", at);
    if (next == std::string::npos) return moved + block.substr(at);
    if (next == 0 || block[next - 1] != ' ') {
      ADD_FAILURE() << "/usr/local not as a word of its own in\n" << block;
      return "false\n";
    }
    moved += block.substr(at, next - at) + root.string();
    at = next;
    moved += "/usr/local";
    at += std::string("/usr/local").size();
  }
}

// Every file and folder under `root`, by its path from there.
std::set<std::string> files_and_folders_under(const fs::path& root) {
  std::set<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    entries.insert(fs::relative(entry.path(), root).string());
  return entries;
}

// The path that the README gives in "The program is `PATH`".
std::string program_named_in_readme() {
  const std::string text = readme();
  const std::string lead = "The program is `";
  const std::size_t at = text.find(lead);
  if (at == std::string::npos) return {};
  const std::size_t start = at + lead.size();
  return text.substr(start, text.find('`', start) - start);
}

TEST(ReadmeQuickStart, BuildsWhereItSaysRunsTheExampleInstallsAndRemoves) {
  TempDir tree;
  ASSERT_NO_FATAL_FAILURE(copy_source_tree(tree.path()));
  const GoldenReport example = golden_report("typical");
  ASSERT_EQ(read_file((tree.path() / "examples" / "ishodnii.txt").string()), example.input);

  ASSERT_EQ(failure_of_block(tree.path(), block_with("matrix_report_run_example")), "");
  const std::string program = program_named_in_readme();
  ASSERT_FALSE(program.empty()) << "the README does not say where the program is";
  EXPECT_TRUE(fs::is_regular_file(tree.path() / program)) << program << " was not built";
  EXPECT_EQ(tree.read("build/release/example/rezultat.txt"), example.result);

  // Run again by hand on the example, from the top of the tree.
  ASSERT_EQ(failure_of_block(tree.path(), block_with("cd examples && ../" + program)), "");
  EXPECT_EQ(tree.read("examples/rezultat.txt"), example.result);

  // The install, and then its removal, with /usr/local below a scratch
  // folder.
  TempDir root;
  std::string install;
  std::istringstream lines(block_with("cmake --install build/release"));
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("cmake --install")) install += line + "\n";
  }
  ASSERT_EQ(failure_of_block(tree.path(), below(root.path(), install)), "");
  const fs::path prefix = root.path() / "usr/local";
  EXPECT_TRUE(fs::is_regular_file(prefix / "bin/matrix_report"));
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/man/man1/matrix_report.1.gz"));
  EXPECT_TRUE(fs::is_directory(prefix / "share/doc/matrix_report"));
  // Every file that the removal takes is the scratch folder's.
  std::istringstream manifest(tree.read("build/release/install_manifest.txt"));
  for (std::string line; std::getline(manifest, line);)
    ASSERT_TRUE(line.starts_with(prefix.string() + "/")) << line;

  ASSERT_EQ(failure_of_block(tree.path(), below(root.path(), block_with("xargs rm"))), "");
  EXPECT_EQ(files_and_folders_under(root.path()),
            (std::set<std::string>{"usr", "usr/local", "usr/local/bin", "usr/local/share",
                                   "usr/local/share/doc", "usr/local/share/man",
                                   "usr/local/share/man/man1"}))
      << "the removal leaves more than the shared folders that any install there may use";
}

}  // namespace
