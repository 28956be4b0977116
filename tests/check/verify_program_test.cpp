// The built program with --verify, in real folders: a table of archive
// folders with their exact lines and statuses, the status of several names,
// the malformed command lines, paths that are no plain files (a fifo, a
// device, a name too long) for --check and --verify alike, and, for every
// verify command line, every folder left with its listing, bytes and times
// exactly as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/check/command_line_case.h"
#include "tests/check/program_in_folder.h"
#include "tests/support/case_name.h"
#include "tests/support/golden_files.h"
#include "tests/support/one_by_one_report.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// ---- The archive -------------------------------------------------------------------

constexpr const char* input = "1 1\n5\n6\n";

// The report of `input`, line by line, as the report writes it.
const std::vector<std::string> report_lines = one_by_one_report_lines();
// With CR LF the first report line takes 58 bytes: CR at column 57, LF at column 58. Files with
// other line ends therefore first differ at 1:57 (LF alone) or 1:58 (CR CR LF).
const std::string dashes(56, '-');
// 18 lines and 618 bytes, which the expected positions and counts below rely on: the first
// position past the end is 19:1, and 618 = 4 * 128 + 106, so the last block is not full.
const std::string report = joined(report_lines, "\r\n");

// The report of "1 1\n-5\n6\n": its column is replaced.
std::string other_report() {
  std::vector<std::string> lines = report_lines;
  lines[7] = "1,        ";
  lines.erase(lines.begin() + 8, lines.begin() + 10);
  lines[13] = " 6.0000000000E+00  ";
  return joined(lines, "\r\n");
}

// "2 2\n1 2 3 4 5 x\n" stops at its second vector value, after the report
// handed the first 128-byte block of its result file over.
const std::string stopped_input = "2 2\n1 2 3 4 5 x\n";
// Exactly one block: 58 bytes of the first line, 50 of the second and the first 20 dashes of the
// third make 128. A changed length here would no longer match what the stopped run leaves.
const std::string stopped_block =
    dashes + "\r\nSumma 4etnix strok s polo*it elementami= 7.0E+00\r\n" + std::string(20, '-');

// One folder under old/. A null name means that the file is not created, and the bytes beside it
// are then ignored.
struct Folder {
  const char* name;
  const char* input_name;  // nullptr: none
  std::string input;
  const char* result_name;  // nullptr: none
  std::string result;
};

// Has the opening quote but no closing one: each expected line adds its own escaped line end and
// then the quote, so one constant serves the LF, CR CR LF and CR LF forms.
const std::string quoted_dashes = "\"" + dashes;

// The 22 zero bytes as the program prints them, four visible characters each. The doubled
// backslash keeps them text; the count must match the zeros in the archive, where 618 + 22 = 640
// fills five blocks.
std::string zero_bytes_quoted() {
  std::string quoted;
  for (int i = 0; i < 22; ++i) quoted += "\\x00";
  return quoted;
}

const Folder archive[] = {
    {"same", "ishodnii.txt", input, "REZULTAT.TXT", report},
    {"one_byte", "ishodnii.txt", input, "rezultat.txt",
     report.substr(0, 99) + "1" + report.substr(100)},
    {"lf", "ishodnii.txt", input, "rezultat.txt", joined(report_lines, "\n")},
    {"cr_cr_lf", "ishodnii.txt", input, "rezultat.txt", joined(report_lines, "\r\r\n")},
    {"byte_26", "ishodnii.txt", input, "rezultat.txt", report + "\x1A"},
    {"zeros", "ishodnii.txt", input, "rezultat.txt", report + std::string(22, '\0')},
    {"cut", "ishodnii.txt", input, "rezultat.txt", report.substr(0, 512)},
    {"longer", "ishodnii.txt", input, "rezultat.txt", report + "extra\r\n"},
    {"another", "ishodnii.txt", input, "rezultat.txt", other_report()},
    {"stopped", "ishodnii.txt", stopped_input, "rezultat.txt", stopped_block},
    {"no_result", "ishodnii.txt", input, nullptr, ""},
    {"no_input", nullptr, "", "rezultat.txt", report},
    {"cases", "IshodniI.TXT", input, "ReZultat.txt", report},
};

// Creates every folder even when one of its files is left out, so no_result and no_input fail on
// the missing file and not on a missing folder. Paths are relative to `dir`, which is also where
// the program runs.
void prepare_archive(const TempDir& dir) {
  for (const Folder& f : archive) {
    fs::create_directories(dir.path() / "old" / f.name);
    const std::string folder = std::string("old/") + f.name + "/";
    if (f.input_name != nullptr) dir.write(folder + f.input_name, f.input);
    if (f.result_name != nullptr) dir.write(folder + f.result_name, f.result);
  }
}

// `names` are the words after --verify, and `output` is all that the program prints, compared byte
// for byte. Status 0 means that each file is the report, 1 that one differs, 2 that one could not
// be compared.
struct VerifyCase {
  const char* name;
  std::vector<std::string> names;
  int status;
  std::string output;
};

// This line and the next two are shared by the cases of one name and of several, which shows that
// a name's line is the same whatever stands before or after it.
const std::string same_line = "old/same/REZULTAT.TXT: the report of old/same/ishodnii.txt\n";
const std::string one_byte_line =
    "old/one_byte/rezultat.txt:2:42: this is not the report of old/one_byte/ishodnii.txt: here "
    "the file has \"1\", where the report writes \"0\"; the file's line: \"Summa 4etnix strok s "
    "polo*it elementami= 1.0E+00\\r\\n\"; the report's: \"Summa 4etnix strok s polo*it "
    "elementami= 0.0E+00\\r\\n\"\n";
// The words in brackets belong to a name given as a folder, where the file is searched for in any
// case. A result file named directly must match exactly, and its message lacks them.
const std::string no_result_line =
    "old/no_result/rezultat.txt: the result file cannot be read: there is no such file (its "
    "name is matched in any case)\n";

// The first line for a file gives the line and column of the first difference; a recognised kind
// of change adds a note line. For old/another there is no note, as its difference fits no such
// kind. A stopped run still gives 0 when the file holds just the blocks written before the stop.
// In the last case "--" comes after a name and gets no line of its own.
const VerifyCase verify_cases[] = {
    {"the_same", {"old/same"}, 0, same_line},
    {"one_byte_changed", {"old/one_byte"}, 1, one_byte_line},
    {"lf_line_ends",
     {"old/lf"},
     1,
     "old/lf/rezultat.txt:1:57: this is not the report of old/lf/ishodnii.txt: here the file has "
     "\"\\n\", where the report writes \"\\r\"; the file's line: " +
         quoted_dashes + "\\n\"; the report's: " + quoted_dashes +
         "\\r\\n\"\n"
         "old/lf/rezultat.txt: note: its line ends are LF alone, where the report writes CR LF: "
         "the file was converted to Unix line ends\n"},
    {"cr_cr_lf_line_ends",
     {"old/cr_cr_lf"},
     1,
     "old/cr_cr_lf/rezultat.txt:1:58: this is not the report of old/cr_cr_lf/ishodnii.txt: here "
     "the file has \"\\r\", where the report writes \"\\n\"; the file's line: " +
         quoted_dashes + "\\r\\r\\n\"; the report's: " + quoted_dashes +
         "\\r\\n\"\n"
         "old/cr_cr_lf/rezultat.txt: note: its line ends are CR CR LF, where the report writes CR "
         "LF: line ends were converted once more in a file that had CR LF already\n"},
    {"a_byte_26_added",
     {"old/byte_26"},
     1,
     "old/byte_26/rezultat.txt:19:1: this is not the report of old/byte_26/ishodnii.txt: here "
     "the file has \"\\x1A\", where the report has ended; the file's line: \"\\x1A\"\n"
     "old/byte_26/rezultat.txt: note: a byte 26 (Ctrl-Z) was added after the end of the report, "
     "as old editors and copies do\n"},
    {"zero_bytes_added",
     {"old/zeros"},
     1,
     "old/zeros/rezultat.txt:19:1: this is not the report of old/zeros/ishodnii.txt: here the "
     "file has \"\\x00\", where the report has ended; the file's line: \"" +
         zero_bytes_quoted() +
         "\"\n"
         "old/zeros/rezultat.txt: note: 22 zero bytes were added after the end of the report, as "
         "a copy in whole blocks leaves them\n"},
    {"cut_at_a_block",
     {"old/cut"},
     1,
     "old/cut/rezultat.txt:15:24: this is not the report of old/cut/ishodnii.txt: here the file "
     "ends, where the report writes \"n\"; the file's line: \"          Transponirova\"; the "
     "report's: \"          Transponirovannaya matritsa:\\r\\n\"\n"
     "old/cut/rezultat.txt: note: the file was cut short: it holds the first 4 whole 128-byte "
     "blocks of the report, which is 618 bytes long\n"},
    {"longer",
     {"old/longer"},
     1,
     "old/longer/rezultat.txt:19:1: this is not the report of old/longer/ishodnii.txt: here the "
     "file has \"e\", where the report has ended; the file's line: \"extra\\r\\n\"\n"
     "old/longer/rezultat.txt: note: the file is longer than the report: 7 more bytes follow "
     "all of the report\n"},
    {"another_folders_report",
     {"old/another"},
     1,
     "old/another/rezultat.txt:8:1: this is not the report of old/another/ishodnii.txt: here "
     "the file has \"1\", where the report writes \" \"; the file's line: \"1,        \\r\\n\"; "
     "the report's: \"      \\r\\n\"\n"},
    {"a_run_that_stops",
     {"old/stopped"},
     0,
     "old/stopped/rezultat.txt: the report of old/stopped/ishodnii.txt, whose run stops with "
     "run-time error 106 at 0000:018A; the file holds the 1 whole 128-byte block the report "
     "wrote before it\n"},
    {"a_missing_result_file", {"old/no_result"}, 2, no_result_line},
    {"a_missing_input",
     {"old/no_input/"},
     2,
     "old/no_input/ishodnii.txt: the input file cannot be read: there is no such file (its name "
     "is matched in any case); nothing to hold old/no_input/rezultat.txt against\n"},
    {"names_in_other_cases",
     {"old/cases"},
     0,
     "old/cases/ReZultat.txt: the report of old/cases/IshodniI.TXT\n"},
    {"a_result_file_named", {"old/same/REZULTAT.TXT"}, 0, same_line},
    {"a_result_file_in_another_case",
     {"old/same/rezultat.txt"},
     2,
     "old/same/rezultat.txt: the result file cannot be read: there is no such file\n"},
    // Several names: 0 when each is the report, 2 when any is missing,
    // else 1; the lines in the order of the names.
    {"all_the_same",
     {"old/same", "old/cases"},
     0,
     same_line + "old/cases/ReZultat.txt: the report of old/cases/IshodniI.TXT\n"},
    {"one_differs",
     {"old/same", "old/one_byte", "old/same"},
     1,
     same_line + one_byte_line + same_line},
    {"one_missing_after_one_that_differs",
     {"old/one_byte", "old/no_result"},
     2,
     one_byte_line + no_result_line},
    {"one_missing_before_the_same",
     {"old/no_result", "--", "old/same"},
     2,
     no_result_line + same_line},
};

// Found by GoogleTest through the argument's namespace, so a failing case is shown by its name and
// not as a dump of the structure's bytes.
void PrintTo(const VerifyCase& c, std::ostream* out) { *out << c.name; }

class VerifyProgram : public ::testing::TestWithParam<VerifyCase> {};

// Each case builds its own archive, so none depends on another's run. The first listing must come
// after the archive is written and before the program starts, or the setup itself would count as a
// change.
TEST_P(VerifyProgram, LinesAndStatusAndNothingChanged) {
  const VerifyCase& c = GetParam();
  TempDir dir;
  prepare_archive(dir);
  const FolderListing before = listing(dir.path());
  std::vector<std::string> arguments{"--verify"};
  arguments.insert(arguments.end(), c.names.begin(), c.names.end());
  const RunOutcome run = run_in(dir, arguments);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, c.status);
  EXPECT_EQ(run.output, c.output);
  // The times are part of the comparison, so a file written again with the same bytes still shows.
  // Access times are not in the listing, since reading is what --verify does.
  EXPECT_EQ(listing(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Archive, VerifyProgram, ::testing::ValuesIn(verify_cases), case_name);

// No name: the working folder's two files, found as the report finds them.
TEST(VerifyProgramWorkingFolder, TheReportsOwnNames) {
  // Starts without the archive, as with no name only the working folder counts. Both names are in
  // mixed case, and the output must repeat that spelling.
  TempDir dir;
  dir.write("Ishodnii.txt", input);
  dir.write("REZULTAT.TXT", report);
  const RunOutcome same = run_in(dir, {"--verify"});
  EXPECT_EQ(same.exit_status, 0);
  EXPECT_EQ(same.output, "REZULTAT.TXT: the report of Ishodnii.txt\n");
  dir.write("REZULTAT.TXT", report.substr(0, 128));
  const RunOutcome cut = run_in(dir, {"--verify"});
  EXPECT_EQ(cut.exit_status, 1);
  EXPECT_TRUE(cut.output.starts_with("REZULTAT.TXT:3:21: this is not the report of Ishodnii.txt"))
      << cut.output;
}

// ---- Nothing changes, whatever the command line ---------------------------------

const CommandLineCase command_line_cases[] = {
    {"no_name", {"--verify"}, false},
    {"every_folder",
     {"--verify", "old/same", "old/one_byte", "old/lf", "old/cut", "old/stopped", "old/no_input",
      "old/no_result", "old/absent"},
     false},
    {"result_files", {"--verify", "old/same/REZULTAT.TXT", "old/lf/rezultat.txt"}, false},
    {"an_input_named", {"--verify", "old/same/ishodnii.txt"}, false},
    {"options_ended", {"--verify", "--", "-dash", "old"}, false},
    {"option_with_value", {"--verify=old/same"}, true},
    {"option_glued", {"--verifyx"}, true},
    {"option_twice", {"--verify", "--verify"}, true},
    {"unknown_option_after_names", {"--verify", "old/same", "-v"}, true},
    {"empty_name", {"--verify", ""}, true},
};

// Looks at effects and not at wording: the exact lines are left to the table above, and here a
// command line need only be accepted or refused, with the folder unchanged.
class VerifyCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

// The working folder holds an input and a result file that a report would
// empty and write.
TEST_P(VerifyCommandLine, ChangesNoFolder) {
  const CommandLineCase& c = GetParam();
  TempDir dir;
  prepare_archive(dir);
  dir.write("ishodnii.txt", input);
  // No report at all, so the command line without names ends in a difference, and a program that
  // ran the report instead of verifying would visibly replace these bytes.
  dir.write("rezultat.txt", std::string(300, 'x'));
  const FolderListing before = listing(dir.path());
  const RunOutcome run = run_in(dir, c.arguments);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(listing(dir.path()), before) << run.output;
  // Fatal, so that output which is empty or lacks its last line end stops the test before the
  // checks on its form.
  ASSERT_TRUE(run.output.ends_with("\n")) << run.output;
  if (c.malformed) {
    expect_usage_error(run, "--verify");
  } else {
    // Any of the three verify statuses will do, as the names include missing and differing files.
    // The program's name at the start marks a usage error, so its absence shows that the command
    // line was accepted.
    EXPECT_TRUE(run.exit_status >= 0 && run.exit_status <= 2) << run.exit_status;
    EXPECT_EQ(run.output.find("matrix_report: "), std::string::npos) << run.output;
  }
}

INSTANTIATE_TEST_SUITE_P(CommandLines, VerifyCommandLine, ::testing::ValuesIn(command_line_cases),
                         case_name);

// ---- Paths that are no plain files ------------------------------------------------

const std::string pipe_words =
    ": this is a pipe (a fifo), not a file, and is not read: it would wait for a writer, and "
    "what it gives can be read only once; save what it gives to a file and ";
// Like the pipe's words, these stop before the verb: the cases add "check that file" or "verify
// that file", the only part that depends on the option.
const std::string device_words =
    ": this is a device, not a file, and is not read: a device may give bytes without end; save "
    "what it gives to a file and ";

// `names` may be empty, and the option then works on the working folder's own files. A path that
// is not opened gives 66 with --check and 2 with --verify.
struct NotPlainCase {
  const char* name;
  const char* option;
  std::vector<std::string> names;
  int status;
  std::string output;
};

// Longer than the 255 bytes allowed for one part of a name. Nothing of this name is created, and
// none could be.
const std::string long_part(300, 'p');
// The message shows only the first 64 bytes of the name, then "...", but gives its full length of
// 300.
const std::string long_part_line =
    long_part.substr(0, 64) +
    "...: a part of this name is 300 bytes long, and the system takes parts of a name of at most "
    "255 bytes; it is not opened\n";

// The same six situations for each option: a fifo named, a device named, a fifo found as a
// folder's input, a name too long, a fifo as the working folder's input, and a fifo followed by a
// good folder. In the last, the good folder is still handled, but the status stays that of the
// unread path.
const NotPlainCase not_plain_cases[] = {
    {"check_fifo", "--check", {"fifo"}, 66, "fifo" + pipe_words + "check that file\n"},
    {"check_device",
     "--check",
     {"/dev/zero"},
     66,
     "/dev/zero" + device_words + "check that file\n"},
    {"check_input_found_as_a_fifo",
     "--check",
     {"piped"},
     66,
     "piped/ishodnii.txt" + pipe_words + "check that file\n"},
    {"check_too_long", "--check", {long_part}, 66, long_part_line},
    {"check_own_input_a_fifo",
     "--check",
     {},
     66,
     "ishodnii.txt" + pipe_words + "check that file\n"},
    {"check_goes_on",
     "--check",
     {"fifo", "plain"},
     66,
     "fifo" + pipe_words +
         "check that file\n"
         "plain/ishodnii.txt: the report completes: a 1 by 1 matrix, 1 matrix value and 1 vector "
         "value read; no column would be replaced; status 0\n"},
    {"verify_fifo", "--verify", {"fifo"}, 2, "fifo" + pipe_words + "verify that file\n"},
    {"verify_device",
     "--verify",
     {"/dev/zero"},
     2,
     "/dev/zero" + device_words + "verify that file\n"},
    {"verify_input_found_as_a_fifo",
     "--verify",
     {"piped"},
     2,
     "piped/ishodnii.txt" + pipe_words + "verify that file\n"},
    {"verify_too_long", "--verify", {long_part}, 2, long_part_line},
    {"verify_own_input_a_fifo",
     "--verify",
     {},
     2,
     "ishodnii.txt" + pipe_words + "verify that file\n"},
    {"verify_goes_on",
     "--verify",
     {"fifo", "plain"},
     2,
     "fifo" + pipe_words +
         "verify that file\nplain/rezultat.txt: the report of plain/ishodnii.txt\n"},
};

void PrintTo(const NotPlainCase& c, std::ostream* out) { *out << c.name; }

class NotPlainFile : public ::testing::TestWithParam<NotPlainCase> {};

// Each would wait for ever if it were opened: the fifo for a writer, the
// device for its end.
TEST_P(NotPlainFile, OneLineAndNothingWaits) {
  // Builds every path the table uses except /dev/zero, which the system provides, and the overlong
  // name. No listing is taken here, because it would open the fifos to read them and wait itself.
  const NotPlainCase& c = GetParam();
  TempDir dir;
  // Fatal on failure: without the fifo the name would merely be missing, and the case would meet
  // another message.
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
  fs::create_directories(dir.path() / "piped");
  // The result file beside the fifo is a good report, so the input alone is the reason that
  // --verify refuses this folder.
  dir.write("piped/rezultat.txt", report);
  ASSERT_EQ(mkfifo(dir.file("piped/ishodnii.txt").c_str(), 0600), 0);
  fs::create_directories(dir.path() / "plain");
  dir.write("plain/ishodnii.txt", input);
  // With its input this makes a matching pair, which proves that the name after a refused one is
  // still worked on.
  dir.write("plain/rezultat.txt", report);
  // Serves the cases without names. The good result file written next again leaves the input as
  // the only obstacle.
  ASSERT_EQ(mkfifo(dir.file("ishodnii.txt").c_str(), 0600), 0);
  dir.write("rezultat.txt", report);
  std::vector<std::string> arguments{c.option};
  arguments.insert(arguments.end(), c.names.begin(), c.names.end());
  const RunOutcome run = run_in(dir, arguments);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, c.status);
  EXPECT_EQ(run.output, c.output);
}

INSTANTIATE_TEST_SUITE_P(Paths, NotPlainFile, ::testing::ValuesIn(not_plain_cases), case_name);

}  // namespace
