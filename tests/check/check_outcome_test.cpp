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
  // Three rows of two make 6 matrix values; the vector then takes one value per column, 9 and 8.
  // Column 1 holds a 3, column 2 (-2, 0, -6) nothing above zero, and one replacement is expected.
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
            "ishodnii.txt: the report completes: no matrix (the header gives -5 rows and 3 "
            "columns), 0 matrix values and 3 vector values read; no column would be replaced; "
            "status 0\n"
            "ishodnii.txt:1:1: note: a header of -5 rows gives the matrix no row: the report "
            "reads no matrix value, only the 3 values of the vector, and sums and shows no row\n");
}

// One value is a value; the values that the end of the data gave are
// named for what they were.
struct CompleteLine {
  const char* name;
  std::string input;
  const char* line;  // the whole first line, without the file's name
};

const CompleteLine complete_lines[] = {
    {"one_of_each", "1 1\n5\n6\n",
     "the report completes: a 1 by 1 matrix, 1 matrix value and 1 vector value read; no "
     "column would be replaced; status 0"},
    {"last_value_past_the_end", "1 1\n-5\n",
     "the report completes: a 1 by 1 matrix, 1 matrix value and 1 vector value read; the last "
     "of them lies past the end of the data and reads as 0; 1 column would be replaced by the "
     "vector; status 0"},
    {"last_values_past_the_end", "2 2\n1 2\n3",
     "the report completes: a 2 by 2 matrix, 4 matrix values and 2 vector values read; the last "
     "3 of them lie past the end of the data and read as 0; no column would be replaced; "
     "status 0"},
    {"empty", "",
     "the report completes: a 0 by 0 matrix, 0 matrix values and 0 vector values read; the "
     "header's two values lie past the end of the data and read as 0; no column would be "
     "replaced; status 0"},
    {"header_half", "5\n",
     "the report completes: a 5 by 0 matrix, 0 matrix values and 0 vector values read; the "
     "header's number of columns lies past the end of the data and reads as 0; no column would "
     "be replaced; status 0"},
    // The least power of ten the reader takes: the value reads as zero.
    {"power_at_the_least", "1 1\n0.00000000001E-63\n5\n",
     "the report completes: a 1 by 1 matrix, 1 matrix value and 1 vector value read; 1 column "
     "would be replaced by the vector; status 0"},
    {"two_replaced", "1 2\n-1 -2\n7 8\n",
     "the report completes: a 1 by 2 matrix, 2 matrix values and 2 vector values read; 2 "
     "columns would be replaced by the vector; status 0"},
};

void PrintTo(const CompleteLine& c, std::ostream* out) { *out << c.name; }

class CheckCompleteLines : public ::testing::TestWithParam<CompleteLine> {};

TEST_P(CheckCompleteLines, CountWhatWasRead) {
  const CompleteLine& c = GetParam();
  const CheckRun check = check_in_memory(c.input);
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(first_line(check.standard_output), std::string("ishodnii.txt: ") + c.line);
}

INSTANTIATE_TEST_SUITE_P(Lines, CheckCompleteLines, ::testing::ValuesIn(complete_lines), case_name);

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
    // Values the report never reads: the sign of a wrong header.
    {"values_after_the_vector", "2 2\n1 2\n3 4\n5 6\n7 8\n9 10\n", values_after, 5, 1,
     "4 more values follow from here, which the report does not read; a 2 by 2 header takes 4 "
     "matrix values and 2 vector values, so if the values left belong to the matrix or the "
     "vector, the header's numbers of rows and columns are wrong"},
    {"one_value_after_the_vector", "1 1\n5\n6  7\n", values_after, 3, 4,
     "1 more value follows from here, which the report does not read; a 1 by 1 header takes 1 "
     "matrix value and 1 vector value"},
    {"value_after_the_vector_far_on", "1 1\n5\n6" + std::string(5000, ' ') + "\n\n  7\n",
     values_after, 5, 3, "1 more value follows"},
    {"value_after_the_vector_before_byte_26", "1 1\n5 6 7\x1A 8 9\n", values_after, 2, 5,
     "1 more value follows"},
    // Sizes of zero or below: what the report then reads.
    {"no_rows", "0 2\n7 8\n", no_size, 1, 1,
     "a header of 0 rows gives the matrix no row: the report reads no matrix value, only the 2 "
     "values of the vector, and sums and shows no row"},
    {"no_rows_one_column", "-3 1\n7\n", no_size, 1, 1, "only the 1 value of the vector"},
    {"no_columns", "3 0\n", no_size, 1, 3,
     "a header of 0 columns gives the matrix no column: the report reads no matrix value and "
     "no vector value after the header"},
    {"no_rows_and_no_columns", "-1 -2\n", no_size, 1, 1, "a header of -1 rows and -2 columns"},
    // A size that the end of the data gave has no note of its own.
    {"header_half", "5\n", data_end, 2, 1,
     "the data end here, at the end of the file; the one value the report reads from here on "
     "is 0"},
    {"byte_26_first",
     "\x1A"
     "3 2\n",
     data_end, 1, 1,
     "the data end here, at a byte 26 (Ctrl-Z), which ends them for good; the 2 values the "
     "report reads from here on are 0"},
    // Lines that end with a CR alone.
    {"carriage_returns_alone", "1 1\r5\r6\r", lone_carriage_return, 1, 4,
     "this line ends with a CR byte alone, without an LF, which the report reads as a blank; "
     "lines are counted here by their LF bytes, so what follows still counts as this line"},
    {"carriage_return_alone_after_lines", "1 1\r\n5\r\n6\r \n", lone_carriage_return, 3, 2,
     "a CR byte alone"},
    {"carriage_return_alone_first", "\r1 1\n5\n6\n", lone_carriage_return, 1, 1,
     "this line ends with a CR byte alone"},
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
  // Without a line end, find gives npos and npos + 1 is 0, so the whole output would be taken and
  // the prefix test below would fail.
  const std::string note = check.standard_output.substr(check.standard_output.find('\n') + 1);
  EXPECT_TRUE(note.starts_with("ishodnii.txt:" + std::to_string(c.line) + ":" +
                               std::to_string(c.column) + ": note: "))
      << note;
  EXPECT_NE(note.find(c.words), std::string::npos) << note;
  EXPECT_TRUE(note.ends_with("\n"));
  // The first line end is also the last byte, so the note is one line with nothing after it.
  EXPECT_EQ(note.find('\n'), note.size() - 1) << note;
}

INSTANTIATE_TEST_SUITE_P(Notes, CheckNotes, ::testing::ValuesIn(note_cases), case_name);

// A token of exactly the reader's limit, then a blank: read whole, no cut.
TEST(CheckCompletes, ATokenOfTheLimitThenABlankIsNotCut) {
  const CheckRun check = check_in_memory("1 1\n" + std::string(64, '0') + " 5\n");
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.verdict.note_count, 0u) << check.standard_output;
}

// The last value cut by the reader's limit: its rest is left unread, from
// the very byte where the cut fell.
TEST(CheckNotes, TheRestOfACutLastValueIsLeftUnread) {
  const CheckRun check = check_in_memory("1 1\n5\n0." + std::string(62, '0') + "12\n");
  EXPECT_EQ(check.status, 0);
  ASSERT_EQ(check.verdict.note_count, 2u) << check.standard_output;
  EXPECT_EQ(check.verdict.notes[0].kind, cut_token);
  EXPECT_EQ(check.verdict.notes[1].kind, values_after);
  EXPECT_EQ(check.standard_output.substr(check.standard_output.find('\n') + 1),
            "ishodnii.txt:3:1: note: this token is longer than 64 bytes; the report reads it in "
            "pieces of that size, each as a value of its own\n"
            "ishodnii.txt:3:65: note: 1 more value follows from here, which the report does not "
            "read; a 1 by 1 header takes 1 matrix value and 1 vector value, so if the values "
            "left belong to the matrix or the vector, the header's numbers of rows and columns "
            "are wrong\n");
}

// A stop in the header says nothing of the sizes the header never gave.
TEST(CheckNotesAfterAStop, HeaderStopHasNoSizeNote) {
  const CheckRun check = check_in_memory("3 x\n");
  EXPECT_EQ(check.status, 106);
  EXPECT_EQ(check.verdict.note_count, 0u) << check.standard_output;
}

// A token cut by the reader's limit whose first piece is refused for what
// it holds: the first line names what is wrong, and a note names the cut.
TEST(CheckNotesAfterAStop, CutNamedOnlyInANote) {
  const CheckRun check = check_in_memory("1 1\n" + std::string(70, '1') + "\n");
  EXPECT_EQ(check.status, 106);
  EXPECT_EQ(check.verdict.finding, CheckFinding::refused_token);
  EXPECT_EQ(check.verdict.token_fault, TokenFault::too_many_digits);
  EXPECT_EQ(check.standard_output.substr(check.standard_output.find('\n') + 1),
            "ishodnii.txt:2:1: note: this token is longer than 64 bytes; the report reads it in "
            "pieces of that size, each as a value of its own\n");
}

// ---- Nothing changes ----------------------------------------------------------

std::map<std::string, std::string> folder_of(const MemoryHost& memory) {
  // Names and bytes are copied into strings, so the snapshot does not change when the host's files
  // do.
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
