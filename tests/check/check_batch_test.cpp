// Several inputs in one check, on the memory host: each name's lines in
// the order given, each beginning with the name as the check was given it
// (a folder's with the name found in it), and the first status that is not
// 0; and the check command lines that are malformed, each with one line on
// standard error, status 64 and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/check/check_memory_run.h"
#include "tests/support/case_name.h"

namespace {

// The folder every case starts from: a file that completes, one that
// stops, a folder with the input under another case, and a folder without
// it.
void prepare_folder(MemoryHost& memory) {
  memory.reset();
  memory.add_file("good.txt", "1 1\n-5\n6\n");
  memory.add_file("bad.txt", "2 2\n1 2\n3 4,5\n");
  memory.add_file("old/1997/ISHODNII.TXT", "1 2\n1 2\n3\n");
  memory.add_file("empty/notes.txt", "none\n");
}

constexpr const char* good_line =
    "good.txt: the report completes: a 1 by 1 matrix, 1 matrix value and 1 vector value read; 1 "
    "column would be replaced by the vector; status 0\n";
constexpr const char* bad_line =
    "bad.txt:3:3: \"4,5\" is not a number (a decimal point is \".\"); the report stops here with "
    "run-time error 106 at 0000:00BB, reading a matrix value (row 2, column 2)\n";
constexpr const char* folder_lines =
    "old/1997/ISHODNII.TXT: the report completes: a 1 by 2 matrix, 2 matrix values and 2 vector "
    "values read; the last of them lies past the end of the data and reads as 0; no column "
    "would be replaced; status 0\n"
    "old/1997/ISHODNII.TXT:4:1: note: the data end here, at the end of the file; the one value "
    "the report reads from here on is 0\n";

struct BatchCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  std::string output;
};

const BatchCase batch_cases[] = {
    {"one_file", {"--check", "good.txt"}, 0, good_line},
    {"several_files", {"--check", "good.txt", "bad.txt"}, 106, std::string(good_line) + bad_line},
    {"a_folder", {"--check", "old/1997"}, 0, folder_lines},
    {"a_folder_with_its_separator", {"--check", "old/1997/"}, 0, folder_lines},
    {"a_missing_name",
     {"--check", "gone.txt"},
     2,
     "gone.txt: there is no such file; the report stops here with run-time error 2 at "
     "0000:0031, opening the input file\n"},
    {"a_name_in_a_missing_folder",
     {"--check", "nowhere/x.txt"},
     3,
     "nowhere/x.txt: the folder or drive it should be in does not exist; the report stops here "
     "with run-time error 3 at 0000:0031, opening the input file\n"},
    {"a_folder_without_the_file",
     {"--check", "empty"},
     2,
     "empty/ishodnii.txt: there is no such file (its name is matched in any case); the report "
     "stops here with run-time error 2 at 0000:0031, opening the input file\n"},
    {"a_name_given_twice",
     {"--check", "bad.txt", "good.txt", "bad.txt"},
     106,
     std::string(bad_line) + good_line + bad_line},
    {"the_first_status_that_is_not_0",
     {"--check", "good.txt", "gone.txt", "bad.txt"},
     2,
     std::string(good_line) +
         "gone.txt: there is no such file; the report stops here with run-time error 2 at "
         "0000:0031, opening the input file\n" +
         bad_line},
    {"options_ended", {"--check", "--", "good.txt"}, 0, good_line},
    {"options_ended_after_a_name",
     {"--check", "bad.txt", "--", "good.txt"},
     106,
     std::string(bad_line) + good_line},
    {"a_name_like_an_option",
     {"--check", "--", "-good.txt", "--"},
     2,
     "-good.txt: there is no such file; the report stops here with run-time error 2 at "
     "0000:0031, opening the input file\n"
     "--: there is no such file; the report stops here with run-time error 2 at 0000:0031, "
     "opening the input file\n"},
    // A file is opened exactly as named: no other case, no drive.
    {"a_file_in_another_case",
     {"--check", "GOOD.TXT"},
     2,
     "GOOD.TXT: there is no such file; the report stops here with run-time error 2 at "
     "0000:0031, opening the input file\n"},
    {"a_name_with_a_drive",
     {"--check", "F:good.txt"},
     2,
     "F:good.txt: there is no such file; the report stops here with run-time error 2 at "
     "0000:0031, opening the input file\n"},
};

void PrintTo(const BatchCase& c, std::ostream* out) { *out << c.name; }

class CheckBatch : public ::testing::TestWithParam<BatchCase> {};

TEST_P(CheckBatch, LinesOfEachNameAndTheStatus) {
  const BatchCase& c = GetParam();
  MemoryHost& memory = test_memory_host();
  prepare_folder(memory);
  const CheckRun check = check_command_in_memory(memory, c.arguments);
  EXPECT_EQ(check.status, c.status);
  EXPECT_EQ(check.standard_output, c.output);
  EXPECT_EQ(check.standard_error, "");
  EXPECT_EQ(memory.open_handles(), 0) << "every input is let go";
  int ends = 0;
  for (std::uint32_t n = 1; n <= memory.calls() && n <= MemoryHost::record_limit; ++n) {
    const HostCall call = memory.record(n).call;
    EXPECT_NE(call, HostCall::open_write);
    EXPECT_NE(call, HostCall::write);
    EXPECT_NE(call, HostCall::open_terminal);
    EXPECT_NE(call, HostCall::copy_to_standard_output);
    ends += call == HostCall::end_process ? 1 : 0;
  }
  EXPECT_EQ(ends, 1) << "the process ends once, after every input";
}

// A named input is looked for nowhere else: the working folder is never
// read, for the input or for the result file.
TEST(CheckBatchNames, NothingOfTheWorkingFolderIsLookedAt) {
  MemoryHost& memory = test_memory_host();
  prepare_folder(memory);
  memory.add_file("ishodnii.txt", "1 1\n5\n6\n");
  const CheckRun check = check_command_in_memory(memory, {"--check", "gone.txt", "good.txt"});
  EXPECT_EQ(check.status, 2);
  for (std::uint32_t n = 1; n <= memory.calls() && n <= MemoryHost::record_limit; ++n) {
    EXPECT_NE(memory.record(n).call, HostCall::find_case_blind) << "call " << n;
    EXPECT_NE(memory.record(n).call, HostCall::open_read) << "call " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Names, CheckBatch, ::testing::ValuesIn(batch_cases), case_name);

// A folder whose input is itself a folder.
TEST(CheckBatchNames, AFolderWhereTheInputShouldBe) {
  MemoryHost& memory = test_memory_host();
  memory.reset();
  memory.add_file("old/ishodnii.txt/notes.txt", "none\n");
  const CheckRun check = check_command_in_memory(memory, {"--check", "old"});
  EXPECT_EQ(check.status, 5);
  EXPECT_EQ(check.standard_output,
            "old/ishodnii.txt: this is a folder, where the input file should be; the report "
            "stops here with run-time error 5 at 0000:0031, opening the input file\n");
}

// The state of one input's run does not reach the next: the same bytes
// give the same lines after any other input.
TEST(CheckBatchState, EachInputFromTheStart) {
  MemoryHost& memory = test_memory_host();
  prepare_folder(memory);
  memory.add_file("big.txt", "10 10\n" + std::string(110, '7') + "\n");
  const CheckRun alone = check_command_in_memory(memory, {"--check", "good.txt"});
  const CheckRun after = check_command_in_memory(memory, {"--check", "big.txt", "good.txt"});
  ASSERT_EQ(alone.status, 0);
  EXPECT_TRUE(after.standard_output.ends_with(alone.standard_output)) << after.standard_output;
}

// A standard output that refuses the lines costs a batch that would end
// with 0 its code, named once on standard error by the host.
TEST(CheckBatchOutput, RefusedOutputCostsAZeroStatus) {
  MemoryHost& memory = test_memory_host();
  prepare_folder(memory);
  check_command_in_memory(memory, {"--check", "good.txt", "good.txt"});
  std::uint32_t write = 1;
  while (memory.record(write).call != HostCall::write_standard_output) ++write;
  prepare_folder(memory);
  memory.fail_call(write, HostError::disk_full);
  const CheckRun check = check_command_in_memory(memory, {"--check", "good.txt", "good.txt"});
  EXPECT_EQ(check.status, 101);
  EXPECT_EQ(check.standard_output, good_line) << "the second input's lines still go";

  prepare_folder(memory);
  memory.fail_call(write, HostError::disk_full);
  EXPECT_EQ(check_command_in_memory(memory, {"--check", "good.txt", "bad.txt"}).status, 106)
      << "a status that is not 0 stays";
}

// ---- Malformed command lines -----------------------------------------------------

struct UsageCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string error;  // the line on standard error, without its line end
};

const UsageCase usage_cases[] = {
    {"option_with_value",
     {"--check=old"},
     "matrix_report: \"--check=old\": --check takes no value; the names of the files to check "
     "follow it after a blank; usage: matrix_report --check [--] [NAME]..."},
    {"option_glued",
     {"--checkx"},
     "matrix_report: \"--checkx\" is not an option; usage: matrix_report --check [--] [NAME]..."},
    {"option_twice",
     {"--check", "--check"},
     "matrix_report: \"--check\" is not an option of --check (a name that begins with \"-\" goes "
     "after \"--\"); usage: matrix_report --check [--] [NAME]..."},
    {"help_after_check",
     {"--check", "good.txt", "--help"},
     "matrix_report: \"--help\" is not an option of --check (a name that begins with \"-\" goes "
     "after \"--\"); usage: matrix_report --check [--] [NAME]..."},
    {"short_option",
     {"--check", "-"},
     "matrix_report: \"-\" is not an option of --check (a name that begins with \"-\" goes after "
     "\"--\"); usage: matrix_report --check [--] [NAME]..."},
    {"empty_name",
     {"--check", "good.txt", ""},
     "matrix_report: an empty name follows --check; usage: matrix_report --check [--] "
     "[NAME]..."},
    {"empty_name_after_options_end",
     {"--check", "--", ""},
     "matrix_report: an empty name follows --check; usage: matrix_report --check [--] "
     "[NAME]..."},
    {"long_argument_quoted_in_part",
     {"--check", "-" + std::string(300, 'x')},
     "matrix_report: \"-" + std::string(255, 'x') +
         "\"... is not an option of --check (a name that begins with \"-\" goes after "
         "\"--\"); usage: matrix_report --check [--] [NAME]..."},
    {"odd_bytes_quoted",
     {"--check=a b\n"},
     "matrix_report: \"--check=a\\x20b\\x0A\": --check takes no value; the names of the files to "
     "check follow it after a blank; usage: matrix_report --check [--] [NAME]..."},
};

void PrintTo(const UsageCase& c, std::ostream* out) { *out << c.name; }

class CheckUsage : public ::testing::TestWithParam<UsageCase> {};

// Nothing is read, opened or written but the one line: a malformed line
// is refused before any input is looked at.
TEST_P(CheckUsage, OneLineOnStandardErrorAndStatus64) {
  const UsageCase& c = GetParam();
  MemoryHost& memory = test_memory_host();
  prepare_folder(memory);
  const CheckRun check = check_command_in_memory(memory, c.arguments);
  EXPECT_EQ(check.status, 64);
  EXPECT_EQ(check.standard_output, "");
  EXPECT_EQ(check.standard_error, c.error + "\n");
  ASSERT_EQ(memory.calls(), 2u);
  EXPECT_EQ(memory.record(1).call, HostCall::write_error_line);
  EXPECT_EQ(memory.record(2).call, HostCall::end_process);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, CheckUsage, ::testing::ValuesIn(usage_cases), case_name);

}  // namespace
