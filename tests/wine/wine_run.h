// The Windows program under wine: the prefix that the test run shares,
// drive F: of that prefix mapped to a test's folder, and runs of the
// program with standard output a pipe (no console: the screen's bytes come
// plain to standard output, ahead of any report).
#ifndef MATRIX_REPORT_TESTS_WINE_WINE_RUN_H
#define MATRIX_REPORT_TESTS_WINE_WINE_RUN_H

#include <filesystem>
#include <string>

#include "tests/support/real_part.h"
#include "tests/support/run_program.h"

// Whether wine is on the search path.
bool wine_installed();

// The prefix: $WINEPREFIX, else the one this build's tests make; the
// variable is set either way, for wine and for the shells of tmux panes.
std::string wine_prefix();

// Whether the prefix has been made (by the setup test `wine_prefix_make`).
bool wine_prefix_ready();

// Skips the test (fails it under CI=true) unless wine and its prefix are
// there.
#define REQUIRE_WINE()                                                                  \
  do {                                                                                  \
    if (!wine_installed()) MISSING_REAL_PART("wine is not installed");                  \
    if (!wine_prefix_ready()) {                                                         \
      MISSING_REAL_PART("no wine prefix at " + wine_prefix() +                          \
                        " (ctest makes it: run the tests through the windows preset)"); \
    }                                                                                   \
  } while (false)

// Drive F: of the prefix is `folder` while this lives; no drive F: after.
class DriveF {
 public:
  explicit DriveF(const std::filesystem::path& folder);
  ~DriveF();
  DriveF(const DriveF&) = delete;
  DriveF& operator=(const DriveF&) = delete;

  // Takes drive F: away (also one left behind by an earlier run).
  static void unmap();
};

// The command line that runs the program under wine.
std::string wine_command_line();

// A Unix path as wine's Windows programs name it: on drive Z:, the root.
std::string windows_path(const std::string& unix_path);

// The command line that runs, under wine, one Windows command interpreter
// (cmd) on one console, with the console's modes written to `modes_before`
// and `modes_after` (Unix paths) around the program.
std::string wine_modes_command_line(const std::string& modes_before,
                                    const std::string& modes_after);

// The command line that runs the program under wine through the helper
// console_break on the same console: once the file `trigger` exists, the
// helper hands the program Ctrl-Break and writes the file `sent` ("sent",
// or "error N" when it could not). Both are Unix paths.
std::string wine_break_command_line(const std::string& trigger, const std::string& sent);

// Runs the program under wine in `folder` (its working folder; drive F: is
// the caller's to map), without a terminal. Wine's own messages on standard
// error are dropped.
RunOutcome run_under_wine(const std::string& folder);

#endif
