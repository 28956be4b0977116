// What the system tests share: a command line run in a folder the way the
// program is run (a session of its own, no terminal, standard output
// gathered), with the peak memory of the process; tools found on PATH; and
// the folder of a full 10 by 10 run.
#ifndef MATRIX_REPORT_TESTS_SYSTEM_SYSTEM_SUPPORT_H
#define MATRIX_REPORT_TESTS_SYSTEM_SYSTEM_SUPPORT_H

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/golden_files.h"
#include "tests/support/run_program.h"

struct CommandOutcome {
  RunOutcome run;
  long peak_rss_kib = 0;  // the process's peak resident size (ru_maxrss), in KiB
};

// Runs `command` (the executable's path, then its arguments) in `folder`,
// started as run_program starts the program.
CommandOutcome run_command(const std::string& folder, const std::vector<std::string>& command);

// The path of the executable `name` on PATH; empty when there is none.
std::string find_tool(std::string_view name);

// The two ways a run finds its folder: with no result file yet, so that it
// is created, and with an old one longer than the report, which is emptied
// and written anew.
struct StartingFolder {
  const char* name;
  bool old_result;  // rezultat.txt is there before the run
};
inline constexpr StartingFolder starting_folders[] = {
    {"fresh_folder", false},
    {"old_result_present", true},
};

// Names the case in test output.
inline void PrintTo(const StartingFolder& start, std::ostream* out) { *out << start.name; }

// Fills `folder` with the golden input and, if asked, an old result file.
void prepare_folder(const std::string& folder, const StartingFolder& start);

#endif
