// The built program with --check, in a real folder: the same lines and
// status as on the memory host, several names in one check, and, for every
// check command line, well-formed or not, the working folder and every
// folder named with its listing, bytes and times exactly as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/check/command_line_case.h"
#include "tests/check/program_in_folder.h"
#include "tests/support/case_name.h"
#include "tests/support/golden_files.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// With no name after the option, the check looks for ishodnii.txt in the program's working folder,
// here the test's own.
RunOutcome run_check_in(const TempDir& dir) { return run_in(dir, {"--check"}); }

struct ProgramCase {
  const char* name;
  const char* input;  // nullptr: no input file; "/": a folder in its place
  // Puts a rezultat.txt of 300 bytes in the folder first, so that emptying or rewriting it would
  // show in the listing.
  bool old_result;
  int status;
  // The whole output, compared byte for byte, so an extra note or a missing line end fails the
  // case.
  const char* output;
};

const ProgramCase program_cases[] = {
    {"decimal_comma", "2 3\n1 2 3\n4 5 1,5\n", true, 106,
     "ishodnii.txt:3:5: \"1,5\" is not a number (a decimal point is \".\"); the report stops "
     "here with run-time error 106 at 0000:00BB, reading a matrix value (row 2, column 3)\n"},
    {"completes", "2 2\n1 -2\n3 -4\n5 6\n", false, 0,
     "ishodnii.txt: the report completes: a 2 by 2 matrix, 4 matrix values and 2 vector values "
     "read; 1 column would be replaced by the vector; status 0\n"},
    {"no_input", nullptr, true, 2,
     "ishodnii.txt: there is no such file (its name is matched in any case); the report stops "
     "here with run-time error 2 at 0000:0031, opening the input file\n"},
    {"folder_as_input", "/", false, 5,
     "ishodnii.txt: this is a folder, where the input file should be; the report stops here "
     "with run-time error 5 at 0000:0031, opening the input file\n"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ProgramCase; a failure then shows the case's name instead of its raw bytes.
void PrintTo(const ProgramCase& c, std::ostream* out) { *out << c.name; }

class CheckProgram : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(CheckProgram, PrintsTheDiagnosisAndChangesNothing) {
  const ProgramCase& c = GetParam();
  TempDir dir;
  // The null test comes first, since building a std::string from a null pointer is undefined.
  if (c.input != nullptr && std::string(c.input) == "/") {
    fs::create_directory(dir.path() / "ishodnii.txt");
  } else if (c.input != nullptr) {
    dir.write("ishodnii.txt", c.input);
  }
  if (c.old_result) dir.write("rezultat.txt", std::string(300, 'x'));
  // Taken after the last change the test itself makes, or the setup would count as a change by the
  // check.
  const FolderListing before = listing(dir.path());

  const RunOutcome run = run_check_in(dir);

  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, c.status);
  EXPECT_EQ(run.output, c.output);
  EXPECT_EQ(listing(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Runs, CheckProgram, ::testing::ValuesIn(program_cases), case_name);

// Every golden input: the status the report ends with, and a case-blind
// name found as the report finds it.
TEST(CheckProgramGolden, StatusOfEveryReport) {
  // One test covers all golden inputs, so each expectation adds the name to its message to tell
  // which input failed.
  for (const std::string& name : golden_cases()) {
    const GoldenReport golden = golden_report(name);
    // A new folder for each input, so that nothing of one pass is there in the next.
    TempDir dir;
    dir.write("ISHODNII.TXT", golden.input);
    const FolderListing before = listing(dir.path());
    const RunOutcome run = run_check_in(dir);
    EXPECT_EQ(run.exit_status, golden.status) << name << ": " << run.output;
    // The lines must give the name as it lies in the folder, not the lower-case spelling the check
    // looks for.
    EXPECT_TRUE(run.output.starts_with("ISHODNII.TXT")) << name << ": " << run.output;
    EXPECT_EQ(listing(dir.path()), before) << name;
  }
}

// ---- Several names ---------------------------------------------------------------

// A folder of old files as a user has them: one per year, the input's
// name in any case, one year without it, a link to the latest year, and
// odd names.
void prepare_old_files(const TempDir& dir) {
  fs::create_directories(dir.path() / "old" / "1997");
  // The target is relative to the link's own folder, so latest leads to old/1997 wherever the
  // temporary folder is.
  fs::create_directory_symlink("1997", dir.path() / "old" / "latest");
  fs::create_directories(dir.path() / "old" / "1998");
  fs::create_directories(dir.path() / "old" / "1999");
  dir.write("old/1997/ISHODNII.TXT", "2 2\n1 2\n3 4\n5 6\n7 8\n");
  dir.write("old/1998/ishodnii.txt", "2 3\n1 2 3\n4.0 5.0 1,5\n");
  dir.write("old/1999/notes.txt", "none\n");
  // A folder that bears the input's name, for the case that ends with status 5.
  fs::create_directories(dir.path() / "old" / "2001" / "ishodnii.txt");
  // The literal holds one backslash, which a POSIX file name takes as an ordinary character and
  // not as a separator.
  dir.write("a\\b.txt", "1 1\n5\n6\n");
  dir.write("-dash.txt", "1 1\n5\n6\n");
  dir.write("ishodnii.txt", "1 1\n5\n6\n");
  dir.write("rezultat.txt", std::string(300, 'x'));
  const std::string deep =
      "a_folder_whose_name_alone_is_longer_than_the_report_takes_for_a_file_name";
  // The folder's name is 73 characters long, while the input inside has a short name in mixed
  // case.
  fs::create_directories(dir.path() / deep);
  dir.write(deep + "/Ishodnii.txt", "1 1\n5\n6\n");
}

// Begins after the colon and blank, which each case adds itself; the three texts below begin with
// their own colon and follow the file's name directly.
constexpr const char* year_1997 =
    "the report completes: a 2 by 2 matrix, 4 matrix values and 2 vector values read; no "
    "column would be replaced; status 0\n";
constexpr const char* year_1997_note =
    ":5:1: note: 2 more values follow from here, which the report does not read; a 2 by 2 "
    "header takes 4 matrix values and 2 vector values, so if the values left belong to the "
    "matrix or the vector, the header's numbers of rows and columns are wrong\n";
// "4.0 5.0 " takes eight columns, so the refused token begins at column 9.
constexpr const char* year_1998 =
    ":3:9: \"1,5\" is not a number (a decimal point is \".\"); the report stops here with "
    "run-time error 106 at 0000:00BB, reading a matrix value (row 2, column 3)\n";
constexpr const char* one_by_one =
    ": the report completes: a 1 by 1 matrix, 1 matrix value and 1 vector value read; no "
    "column would be replaced; status 0\n";

struct NamesCase {
  const char* name;
  std::vector<std::string> arguments;
  // One status for the whole command line, however many names it holds.
  int status;
  std::string output;
};

// A folder's name has the input looked for inside it in any case, while a file's name must match
// exactly: old/1997 finds ISHODNII.TXT, but old/1997/ishodnii.txt ends with 2. In
// folders_of_each_year the inputs alone would give 0, 106 and 2, and the batch gives 106, so the
// last name does not decide it. A name given twice is checked twice. Where an output is joined
// from pieces, its first piece is made a std::string, as two character pointers cannot be added.
const NamesCase names_cases[] = {
    {"folders_of_each_year",
     {"--check", "old/1997", "old/1998/", "old/1999"},
     106,
     std::string("old/1997/ISHODNII.TXT: ") + year_1997 + "old/1997/ISHODNII.TXT" + year_1997_note +
         "old/1998/ishodnii.txt" + year_1998 +
         "old/1999/ishodnii.txt: there is no such file (its name is matched in any case); the "
         "report stops here with run-time error 2 at 0000:0031, opening the input file\n"},
    {"a_link_to_a_folder",
     {"--check", "old/latest"},
     0,
     std::string("old/latest/ISHODNII.TXT: ") + year_1997 + "old/latest/ISHODNII.TXT" +
         year_1997_note},
    {"a_folder_in_the_inputs_place",
     {"--check", "old/2001"},
     5,
     "old/2001/ishodnii.txt: this is a folder, where the input file should be; the report "
     "stops here with run-time error 5 at 0000:0031, opening the input file\n"},
    {"a_file_named_as_it_lies",
     {"--check", "old/1998/ishodnii.txt"},
     106,
     std::string("old/1998/ishodnii.txt") + year_1998},
    {"a_file_in_another_case",
     {"--check", "old/1997/ishodnii.txt"},
     2,
     "old/1997/ishodnii.txt: there is no such file; the report stops here with run-time error 2 "
     "at 0000:0031, opening the input file\n"},
    {"a_missing_folder",
     {"--check", "old/2000/ishodnii.txt"},
     3,
     "old/2000/ishodnii.txt: the folder or drive it should be in does not exist; the report "
     "stops here with run-time error 3 at 0000:0031, opening the input file\n"},
    {"a_backslash_in_a_name", {"--check", "a\\b.txt"}, 0, std::string("a\\b.txt") + one_by_one},
    {"a_name_like_an_option",
     {"--check", "--", "-dash.txt"},
     0,
     std::string("-dash.txt") + one_by_one},
    {"the_working_folder_named", {"--check", "."}, 0, std::string("./ishodnii.txt") + one_by_one},
    {"a_name_given_twice",
     {"--check", "ishodnii.txt", "ishodnii.txt"},
     0,
     std::string("ishodnii.txt") + one_by_one + "ishodnii.txt" + one_by_one},
    {"a_name_longer_than_a_file_name",
     {"--check", "a_folder_whose_name_alone_is_longer_than_the_report_takes_for_a_file_name"},
     0,
     std::string("a_folder_whose_name_alone_is_longer_than_the_report_takes_for_a_file_name/"
                 "Ishodnii.txt") +
         one_by_one},
};

void PrintTo(const NamesCase& c, std::ostream* out) { *out << c.name; }

class CheckProgramNames : public ::testing::TestWithParam<NamesCase> {};

TEST_P(CheckProgramNames, LinesOfEachNameInOrder) {
  const NamesCase& c = GetParam();
  TempDir dir;
  prepare_old_files(dir);
  const RunOutcome run = run_in(dir, c.arguments);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, c.status);
  // One comparison of the whole text covers the order of the names as well as their lines.
  EXPECT_EQ(run.output, c.output);
}

INSTANTIATE_TEST_SUITE_P(Names, CheckProgramNames, ::testing::ValuesIn(names_cases), case_name);

// A reader of the lines that has gone ends nothing early: every input is
// checked, and the status is the batch's.
TEST(CheckProgramOutput, AReaderThatHasGone) {
  TempDir dir;
  prepare_old_files(dir);
  // The first input alone gives 0 and the folder old/1998 gives 106, so a final 106 shows that the
  // check went on after the first line had no reader.
  StartedProgram started =
      start_command(dir.path().string(),
                    program_command(program_path(), {"--check", "ishodnii.txt", "old/1998"}), [] {
                      int ends[2];
                      // With the read end closed, the pipe has no reader, and writes to standard
                      // output fail from the start instead of at some later moment. Descriptor 1
                      // is replaced last, once the pipe is ready.
                      if (pipe(ends) != 0 || close(ends[0]) != 0 || dup2(ends[1], 1) != 1) {
                        // A status of its own keeps a failed setup from passing for a result of
                        // the check; _exit also skips the exit handlers and buffered output
                        // inherited from the test process.
                        _exit(90);
                      }
                    });
  const RunOutcome run = finish_program(started);
  // A write to a pipe without a reader raises SIGPIPE, which by default ends the process; signal 0
  // shows that it did not.
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, 106);
}

// ---- Nothing changes, whatever the command line ---------------------------------

// The check command lines, well-formed or not. Each, as a report, would
// create or empty rezultat.txt in the working folder.
const CommandLineCase command_line_cases[] = {
    {"no_name", {"--check"}, false},
    {"folders", {"--check", "old/1997", "old/1998/", "old/1999", "old/2000", "old/latest"}, false},
    {"options_ended", {"--check", "--", "-dash.txt", "ishodnii.txt", "old"}, false},
    {"a_file_twice", {"--check", "old/1997/ISHODNII.TXT", "old/1997/ISHODNII.TXT"}, false},
    {"the_result_file", {"--check", "rezultat.txt"}, false},
    {"option_with_value", {"--check=old/1997"}, true},
    {"option_glued", {"--checkx"}, true},
    {"option_twice", {"--check", "--check"}, true},
    {"unknown_option_after_names", {"--check", "old/1997", "-v"}, true},
    {"empty_name", {"--check", ""}, true},
};

// The same prepared folders serve every command line; only the arguments and the flag for a
// malformed line vary.
class CheckCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

// A well-formed line gives lines that each begin with a file's name; a
// malformed one a single line and status 64. Neither changes a folder.
TEST_P(CheckCommandLine, ChangesNoFolder) {
  const CommandLineCase& c = GetParam();
  TempDir dir;
  prepare_old_files(dir);
  // Covers the old result file and every year's folder, as all of them lie below the working
  // folder.
  const FolderListing before = listing(dir.path());
  const RunOutcome run = run_in(dir, c.arguments);
  EXPECT_EQ(run.signal, 0);
  // Compared before the fatal assertion below, so that a changed folder is reported even when the
  // output is wrong too.
  EXPECT_EQ(listing(dir.path()), before) << run.output;
  ASSERT_TRUE(run.output.ends_with("\n")) << run.output;
  if (c.malformed) {
    expect_usage_error(run, "--check");
  } else {
    // Only 64 is ruled out, because the well-formed lines end differently: old/2000 does not
    // exist, for example, while a file given twice may well complete.
    EXPECT_NE(run.exit_status, 64);
    // Lines about inputs begin with a file's name, so the program's own name as a prefix would
    // mean that the command line had been refused.
    EXPECT_EQ(run.output.find("matrix_report: "), std::string::npos) << run.output;
  }
}

INSTANTIATE_TEST_SUITE_P(CommandLines, CheckCommandLine, ::testing::ValuesIn(command_line_cases),
                         case_name);

}  // namespace
