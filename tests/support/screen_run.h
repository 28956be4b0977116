// The run script of the screen tests in a tmux pane, and the checks of what
// it leaves behind. The script fills the screen first with rows of text
// across the whole width (the program's clear must wipe every cell), runs
// one command line from the work folder, keeps the terminal's settings
// before and after it (`stty -g`) and then the exit status as the shell saw
// it, and keeps the pane open; the break key leaves the shell itself alone.
// A setup line (a setting the user has, a signal the shell ignores) may go
// before the settings are kept.
#ifndef MATRIX_REPORT_TESTS_SUPPORT_SCREEN_RUN_H
#define MATRIX_REPORT_TESTS_SUPPORT_SCREEN_RUN_H

#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "tests/support/tmux_pane.h"

// Writes the script "run.sh" for `command` into the pane's folder and
// starts the pane on it, `setup` run first. The files "before", "after"
// and, last of all, "status" appear in the pane's folder.
inline void start_screen_run(TmuxPane& pane, const std::string& work, const std::string& command,
                             const std::string& setup = "") {
  const auto q = [&](std::string_view name) { return shell_quoted(pane.path(name)); };
  std::ofstream script(pane.path("run.sh"));
  // Rows of 79 characters, longer than any line of the report: a clear
  // that misses part of a row leaves some of them in sight.
  script << "i=1; while [ $i -le 30 ]; do printf 'shown before the run %2d %s\\n' $i "
         << std::string(55, '.') << "; i=$((i+1)); done\n"
         << "cd " << shell_quoted(work) << " || exit 1\n"
         << setup << "\n"
         << "stty -g > " << q("before") << "\n"
         << "trap : INT\n"
         << command << "\n"
         << "status=$?\n"
         << "stty -g > " << q("after") << "\n"
         << "echo $status > " << q("status.part") << " && mv " << q("status.part") << ' '
         << q("status") << "\n"
         << "exec sleep 600\n";
  script.close();
  ASSERT_TRUE(pane.start(pane.path("run.sh")))
      << "pane size " << pane.display("#{pane_width}x#{pane_height}");
}

// The terminal's settings after the run are exactly those before it.
inline void expect_settings_restored(const TmuxPane& pane) {
  const std::string before = pane.folder().read("before");
  EXPECT_NE(before, "") << "no settings were taken before the run";
  EXPECT_EQ(pane.folder().read("after"), before);
}

#endif
