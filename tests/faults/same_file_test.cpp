// The result file is never the input file. A result name that leads to the
// input's own bytes (a symbolic link, a hard link, a name found case-blind)
// ends the run at the result file's open with code 5 and leaves every file
// as it was; a result name that leads to any other file is emptied and
// written as always, whatever the links on the way.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/faults/fault_support.h"
#include "tests/support/case_name.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int access_denied = 5;
constexpr const char* other_text = "another file's own bytes\r\n";

// ---- Folders to start from -----------------------------------------------

void write_input(const TempDir& dir, const char* name) { dir.write(name, full_report().input); }

void result_symbolic_link(const TempDir& dir) {
  write_input(dir, "ishodnii.txt");
  fs::create_symlink("ishodnii.txt", dir.path() / "rezultat.txt");
}

void result_absolute_symbolic_link(const TempDir& dir) {
  write_input(dir, "ishodnii.txt");
  fs::create_symlink(dir.path() / "ishodnii.txt", dir.path() / "rezultat.txt");
}

void result_link_through_folder(const TempDir& dir) {
  write_input(dir, "ishodnii.txt");
  fs::create_directory(dir.path() / "sub");
  fs::create_symlink("sub/../ishodnii.txt", dir.path() / "rezultat.txt");
}

void result_chain_of_links(const TempDir& dir) {
  write_input(dir, "ishodnii.txt");
  fs::create_symlink("ishodnii.txt", dir.path() / "middle.txt");
  fs::create_symlink("middle.txt", dir.path() / "rezultat.txt");
}

void result_hard_link(const TempDir& dir) {
  write_input(dir, "ishodnii.txt");
  fs::create_hard_link(dir.path() / "ishodnii.txt", dir.path() / "rezultat.txt");
}

// Both names are links to one file elsewhere: the same file by identity,
// not by name.
void both_link_to_one_file(const TempDir& dir) {
  fs::create_directory(dir.path() / "data");
  write_input(dir, "data/matrix.txt");
  fs::create_symlink("data/matrix.txt", dir.path() / "ishodnii.txt");
  fs::create_hard_link(dir.path() / "data/matrix.txt", dir.path() / "rezultat.txt");
}

// No "rezultat.txt": the case-blind lookup finds the link.
void result_found_case_blind(const TempDir& dir) {
  write_input(dir, "ishodnii.txt");
  fs::create_symlink("ishodnii.txt", dir.path() / "REZULTAT.TXT");
}

// No "ishodnii.txt": the input itself is found case-blind.
void input_found_case_blind(const TempDir& dir) {
  write_input(dir, "ISHODNII.TXT");
  fs::create_hard_link(dir.path() / "ISHODNII.TXT", dir.path() / "rezultat.txt");
}

void result_copy_of_input(const TempDir& dir) {
  write_input(dir, "ishodnii.txt");
  write_input(dir, "rezultat.txt");
}

void result_hard_link_to_other_file(const TempDir& dir) {
  write_input(dir, "ishodnii.txt");
  dir.write("other.txt", other_text);
  fs::create_hard_link(dir.path() / "other.txt", dir.path() / "rezultat.txt");
}

void result_symbolic_link_to_other_file(const TempDir& dir) {
  write_input(dir, "ishodnii.txt");
  dir.write("other.txt", other_text);
  fs::create_symlink("other.txt", dir.path() / "rezultat.txt");
}

// The input is a link, the result an ordinary file of its own.
void input_symbolic_link(const TempDir& dir) {
  write_input(dir, "matrix.txt");
  fs::create_symlink("matrix.txt", dir.path() / "ishodnii.txt");
  dir.write("rezultat.txt", other_text);
}

// ---- What a folder holds -------------------------------------------------

// One entry as the run may change it: its kind, a link's target, a
// file's bytes and its modification time (an emptying also changes that).
struct Entry {
  fs::file_type type;
  std::string target;
  std::string bytes;
  long long modified_ns;
  bool operator==(const Entry&) const = default;
};

void PrintTo(const Entry& entry, std::ostream* out) {
  *out << "type " << static_cast<int>(entry.type) << " target \"" << entry.target << "\" "
       << entry.bytes.size() << " bytes, modified " << entry.modified_ns;
}

using Snapshot = std::map<std::string, Entry>;

Snapshot snapshot(const TempDir& dir) {
  Snapshot entries;
  for (const auto& item : fs::recursive_directory_iterator(dir.path())) {
    const std::string name = fs::relative(item.path(), dir.path()).string();
    Entry entry{item.symlink_status().type(), "", "", 0};
    if (entry.type == fs::file_type::symlink) {
      entry.target = fs::read_symlink(item.path()).string();
    } else if (entry.type == fs::file_type::regular) {
      entry.bytes = dir.read(name);
      struct stat info {};
      lstat(item.path().c_str(), &info);
      entry.modified_ns = info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
    }
    entries[name] = entry;
  }
  return entries;
}

// ---- The table -----------------------------------------------------------

struct ResultFile {
  const char* name;
  void (*prepare)(const TempDir&);
  // The regular files that hold the report after the run; none when the
  // result name leads to the input and the run is refused.
  std::vector<const char*> written;
};

void PrintTo(const ResultFile& row, std::ostream* out) { *out << row.name; }

const ResultFile result_files[] = {
    {"symbolic_link", result_symbolic_link, {}},
    {"absolute_symbolic_link", result_absolute_symbolic_link, {}},
    {"link_through_folder", result_link_through_folder, {}},
    {"chain_of_links", result_chain_of_links, {}},
    {"hard_link", result_hard_link, {}},
    {"both_link_to_one_file", both_link_to_one_file, {}},
    {"result_found_case_blind", result_found_case_blind, {}},
    {"input_found_case_blind", input_found_case_blind, {}},
    {"copy_of_input", result_copy_of_input, {"rezultat.txt"}},
    {"hard_link_to_other_file", result_hard_link_to_other_file, {"other.txt", "rezultat.txt"}},
    {"symbolic_link_to_other_file", result_symbolic_link_to_other_file, {"other.txt"}},
    {"input_symbolic_link", input_symbolic_link, {"rezultat.txt"}},
};

class ResultName : public ::testing::TestWithParam<ResultFile> {};

// Either the whole report, or the refusal at the result file's open with
// nothing in the folder changed: not a byte, not a time stamp.
TEST_P(ResultName, IsRefusedOnlyWhenItLeadsToTheInput) {
  const ResultFile& row = GetParam();
  TempDir dir;
  row.prepare(dir);
  const Snapshot before = snapshot(dir);
  const RunOutcome run = run_program(dir.path());
  Snapshot after = snapshot(dir);
  EXPECT_EQ(run.signal, 0);
  if (row.written.empty()) {
    EXPECT_EQ(run.exit_status, access_denied);
    EXPECT_EQ(run.output, error_line(access_denied, CheckPoint::open_result));
  } else {
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, full_report().screen);
    for (const char* name : row.written) {
      ASSERT_EQ(after.count(name), 1u) << name;
      EXPECT_EQ(after[name].type, fs::file_type::regular) << name;
      EXPECT_EQ(after[name].bytes, full_report().result) << name;
      // Compared below as they were; the other entries must be as found.
      after[name] = before.at(name);
    }
  }
  EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Links, ResultName, ::testing::ValuesIn(result_files), case_name);

}  // namespace
