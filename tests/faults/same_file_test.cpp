// The result file is never the input file. A result name that leads to the
// input's own bytes (a symbolic link, a hard link, a name found case-blind)
// ends the run at the result file's open with code 5 and leaves every file
// as it was; a result name that leads to any other file is emptied and
// written as always, whatever the links on the way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "tests/faults/fault_support.h"
#include "tests/support/case_name.h"
#include "tests/support/golden_files.h"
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
    EXPECT_EQ(run.output, error_line(access_denied, StatementPoint::open_result));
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

// ---- Standard output that is the result file itself ------------------------
//
// `matrix_report > rezultat.txt`, `>> rezultat.txt`, or standard output
// opened under another name of the same file: the result file holds exactly
// the report, the screen's copy is left out with one line on standard
// error, a run-time error's line goes to standard error, and the status is
// the run's own. Standard output to another file gets the screen as always.
namespace {

constexpr char left_out_line[] =
    "matrix_report: standard output is the result file: the screen's copy is left out\n";

struct OutputName {
  const char* name;
  void (*prepare)(const TempDir&);  // after the input is written
  const char* opened;               // the name standard output is opened by
  int flags;                        // besides O_WRONLY | O_CREAT
  bool is_result;
};

void nothing_more(const TempDir&) {}

void old_result(const TempDir& dir) {
  dir.write("rezultat.txt", "an old report, longer than 33 bytes");
}

void hard_link_to_result(const TempDir& dir) {
  old_result(dir);
  fs::create_hard_link(dir.path() / "rezultat.txt", dir.path() / "out.txt");
}

void symbolic_link_to_result(const TempDir& dir) {
  old_result(dir);
  fs::create_symlink("rezultat.txt", dir.path() / "out.txt");
}

void result_in_capitals(const TempDir& dir) {
  dir.write("REZULTAT.TXT", "an old report, longer than 33 bytes");
}

void PrintTo(const OutputName& row, std::ostream* out) { *out << row.name; }

const OutputName output_names[] = {
    {"truncated", nothing_more, "rezultat.txt", O_TRUNC, true},
    {"appended", old_result, "rezultat.txt", O_APPEND, true},
    {"hard_link", hard_link_to_result, "out.txt", O_TRUNC, true},
    {"symbolic_link", symbolic_link_to_result, "out.txt", O_APPEND, true},
    {"found_case_blind", result_in_capitals, "REZULTAT.TXT", O_TRUNC, true},
    {"another_file", old_result, "out.txt", O_TRUNC, false},
};

// Names as string views: a test's printed parameter then shows the name,
// where a pointer would show an address that differs from build to build.
constexpr std::string_view output_runs[] = {"typical", "invalid_vector_token"};

class OutputIsResult : public ::testing::TestWithParam<std::tuple<OutputName, std::string_view>> {};

TEST_P(OutputIsResult, NeverWritesOverTheReport) {
  const auto& [row, golden_name] = GetParam();
  const GoldenReport golden = golden_report(golden_name);
  TempDir dir;
  dir.write("ishodnii.txt", golden.input);
  row.prepare(dir);
  const RunOutcome run = run_program(dir.path(), [&row = row] {
    const int out = open(row.opened, O_WRONLY | O_CREAT | row.flags, 0644);
    const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || dup2(out, 1) != 1 || dup2(err, 2) != 2) _exit(126);
  });
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, golden.status);
  const std::string result_name =
      row.prepare == result_in_capitals ? "REZULTAT.TXT" : "rezultat.txt";
  EXPECT_EQ(dir.read(result_name), golden.result);
  const std::string report =
      golden.status != 0 ? golden.screen.substr(golden.screen.size() - 33) : "";
  if (row.is_result) {
    EXPECT_EQ(dir.read("stderr.txt"), left_out_line + report);
  } else {
    EXPECT_EQ(dir.read("out.txt"), golden.screen);
    EXPECT_EQ(dir.read("stderr.txt"), "");
  }
}

INSTANTIATE_TEST_SUITE_P(StandardOutput, OutputIsResult,
                         ::testing::Combine(::testing::ValuesIn(output_names),
                                            ::testing::ValuesIn(output_runs)),
                         case_name);

}  // namespace
