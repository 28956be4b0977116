// The check on inputs the report reads to its end: one line that says so,
// and notes on what silently changed the reading; and, whatever the input,
// a folder, terminal and standard output left as they were, but for the
// check's own lines.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "check/check_diagnosis.h"
#include "tests/check/check_memory_run.h"
#include "tests/support/case_name.h"
#include "tests/support/golden_files.h"

namespace {

using enum CheckNoteKind;

TEST(CheckCompletes, OneLineWithSizeValuesAndReplacement) {
  const CheckRun check = check_in_memory("3 2\n-1 -2\n3 0\n-5 -6\n9 8\n");
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.verdict.finding, CheckFinding::completes);
  EXPECT_EQ(check.standard_output,
            "ishodnii.txt: the report completes: a 3 by 2 matrix, 6 matrix values and 2 vector "
            "values read; 1 column would be replaced by the vector; status 0\n");
}

TEST(CheckCompletes, NoColumnReplacedAndNoRows) {
  EXPECT_EQ(check_in_memory("2 2\n1 2\n3 4\n5 6\n").standard_output,
            "ishodnii.txt: the report completes: a 2 by 2 matrix, 4 matrix values and 2 vector "
            "values read; no column would be replaced; status 0\n");
  EXPECT_EQ(check_in_memory("-5 3\n7 8 9\n").standard_output,
            "ishodnii.txt: the report completes: a -5 by 3 matrix, 0 matrix values and 3 vector "
            "values read; no column would be replaced; status 0\n"
            "ishodnii.txt:1:1: note: a header of -5 rows gives the matrix no row: the report "
            "reads no matrix value, only the 3 values of the vector, and sums and shows no row\n");
}

TEST(CheckCompletes, HeaderTooLargeNamesItsToken) {
  const CheckRun check = check_in_memory("3\n  300 2\n");
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.verdict.finding, CheckFinding::too_large);
  EXPECT_EQ(check.standard_output,
            "ishodnii.txt:2:3: the header declares 300 columns (kept as 44); the report takes at "
            "most 10 rows and 10 columns, so it writes only the line \"Sliwkom bolwaja "
            "matritsa!!!!!\" and reads no further; status 0\n");
  EXPECT_EQ(check_in_memory("11 3\n").verdict.at.column, 1u);
}

// What a completing report reads differently from what the file seems to
// say, each in a note after the first line.
struct NoteCase {
  const char* name;
  std::string input;
  CheckNoteKind kind;
  std::uint64_t line;
  std::uint64_t column;
  const char* words;
};

const NoteCase note_cases[] = {
    {"byte_26", "3 2\n1 2\x1A 3 4\n", data_end, 2, 4,
     "at a byte 26 (Ctrl-Z), which ends them "
     "for good; the 6 values the report reads "
     "from here on are 0"},
    {"byte_26_glued",
     "1 1\n12\x1A"
     "5\n",
     data_end, 2, 3, "; the one value the report reads from here on is 0"},
    {"end_of_file", "2 2\n1 2\n3", data_end, 3, 2, "at the end of the file; the 3 values"},
    {"empty_file", "", empty_file, 1, 1,
     "the file is empty, so the report reads its header as 0 rows and 0 columns and reports "
     "on no matrix at all"},
    {"blank_file", "  \r\n\t\n", empty_file, 1, 1, "the file holds only blanks and line ends"},
    {"header_kept", "258 1\n1\n2\n3\n", header_kept, 1, 1, "the header's 258 is kept as 2"},
    {"long_token", "1 1\n" + std::string(64, '0') + "5\n", cut_token, 2, 1, "longer than 64 bytes"},
    {"long_header_token", std::string(31, '0') + "11\n5\n6\n", cut_token, 1, 1,
     "longer than 32 bytes"},
};

void PrintTo(const NoteCase& c, std::ostream* out) { *out << c.name; }

class CheckNotes : public ::testing::TestWithParam<NoteCase> {};

TEST_P(CheckNotes, FollowTheFirstLine) {
  const NoteCase& c = GetParam();
  const CheckRun check = check_in_memory(c.input);
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.verdict.finding, CheckFinding::completes);
  ASSERT_EQ(check.verdict.note_count, 1u) << check.standard_output;
  EXPECT_EQ(check.verdict.notes[0].kind, c.kind);
  EXPECT_EQ(check.verdict.notes[0].at.line, c.line);
  EXPECT_EQ(check.verdict.notes[0].at.column, c.column);
  const std::string note = check.standard_output.substr(check.standard_output.find('\n') + 1);
  EXPECT_TRUE(note.starts_with("ishodnii.txt:" + std::to_string(c.line) + ":" +
                               std::to_string(c.column) + ": note: "))
      << note;
  EXPECT_NE(note.find(c.words), std::string::npos) << note;
  EXPECT_TRUE(note.ends_with("\n"));
  EXPECT_EQ(note.find('\n'), note.size() - 1) << note;
}

INSTANTIATE_TEST_SUITE_P(Notes, CheckNotes, ::testing::ValuesIn(note_cases), case_name);

// ---- Nothing changes ----------------------------------------------------------

std::map<std::string, std::string> folder_of(const MemoryHost& memory) {
  std::map<std::string, std::string> files;
  for (int i = 0; i < MemoryHost::file_limit; ++i) {
    const std::string_view name = memory.file_name(i);
    if (!name.empty()) files[std::string(name)] = std::string(memory.file(name));
  }
  return files;
}

class CheckChangesNothing : public ::testing::TestWithParam<std::string> {};

// With an old result file and a terminal there, the check leaves both as
// they were: the host is never asked to create, write or empty a file, nor
// for its terminal; standard output receives the check's lines alone.
TEST_P(CheckChangesNothing, FolderTerminalAndOutput) {
  const GoldenReport golden = golden_report(GetParam());
  std::map<std::string, std::string> before;
  const CheckRun check = check_in_memory(golden.input, [&](MemoryHost& memory) {
    memory.add_file("rezultat.txt", "an old result\r\n");
    memory.attach_terminal(80, 25);
    before = folder_of(memory);
  });
  const MemoryHost& memory = test_memory_host();
  EXPECT_EQ(check.status, golden.status);
  EXPECT_EQ(folder_of(memory), before);
  EXPECT_TRUE(memory.terminal_bytes().empty());
  for (std::uint32_t n = 1; n <= memory.calls() && n <= MemoryHost::record_limit; ++n) {
    const HostCall call = memory.record(n).call;
    EXPECT_NE(call, HostCall::open_write);
    EXPECT_NE(call, HostCall::write);
    EXPECT_NE(call, HostCall::open_terminal);
    EXPECT_NE(call, HostCall::terminal_write);
    EXPECT_NE(call, HostCall::copy_to_standard_output);
  }
  EXPECT_TRUE(check.standard_output.starts_with("ishodnii.txt")) << check.standard_output;
  EXPECT_EQ(check.standard_output, std::string(check_lines()));
  EXPECT_EQ(memory.open_handles(), 0) << "the check lets its input go";
}

INSTANTIATE_TEST_SUITE_P(Reports, CheckChangesNothing, ::testing::ValuesIn(golden_cases()),
                         case_name);

}  // namespace
