// The fixture of the tests on a real terminal (the screen, job control,
// wine's console and the console driver on tmux): each test gets a tmux pane
// of its own (tests/support/tmux_pane.h), 80 by 25 cells unless the test's
// constructor sets another size, and a folder "work" in the pane's folder.
// Where tmux is not installed the test is left as tests/support/real_part.h
// says, and pane_ stays empty: a SetUp of its own that calls this one
// returns when it finds no pane. A test that fails leaves its pane behind
// for study, in failed_panes/ of the folder the test runs in.
#ifndef MATRIX_REPORT_TESTS_SUPPORT_PANE_TEST_H
#define MATRIX_REPORT_TESTS_SUPPORT_PANE_TEST_H

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/real_part.h"
#include "tests/support/tmux_pane.h"

class PaneTest : public testing::Test {
 protected:
  ~PaneTest() override {
    if (!pane_ || !HasFailure()) return;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    const std::filesystem::path kept = std::filesystem::current_path() / "failed_panes" / name;
    pane_->keep(kept);
    std::cerr << "The pane of " << name << " is kept in " << kept.string() << "\n";
  }

  // How long a run in the pane may take to leave its status, and how long
  // tmux may lag behind what was written before the pane counts as showing
  // something else.
  static constexpr std::chrono::seconds pane_run_limit{30};
  static constexpr std::chrono::seconds pane_show_limit{10};

  void SetUp() override {
    if (!tmux_installed()) MISSING_REAL_PART("tmux is not installed: no real terminal to test on");
    pane_.emplace(width_, height_);
    work_ = pane_->path("work");
    std::filesystem::create_directory(work_);
  }

  std::string work_file(std::string_view name) const { return work_ + "/" + std::string(name); }

  // The exit status that the script in the pane leaves in its file
  // "status", as the shell saw it (128 + n after signal n); empty when it is
  // not there in time.
  std::string status() const {
    return pane_->file_once_there("status", pane_run_limit).value_or("");
  }

  // The cursor as tmux gives it: "column,row", both from 0.
  std::string cursor() const { return pane_->display("#{cursor_x},#{cursor_y}"); }

  // The pane once it shows `rows` with its cursor at `cursor` (as cursor()
  // gives it) in one look, else as last seen: the way to hold a pane
  // against both, since tmux may show the rows of a run that has ended
  // before the cursor's last move.
  PaneLook shown(const std::vector<std::string>& rows, const std::string& cursor) const {
    return pane_->look_once_shown({rows, cursor}, pane_show_limit);
  }

  // The pane's rows once they are `expected`, else as last seen.
  std::vector<std::string> shown(const std::vector<std::string>& expected) const {
    return pane_->rows_once_shown(expected, pane_show_limit);
  }

  int width_ = 80;
  int height_ = 25;
  std::optional<TmuxPane> pane_;
  std::string work_;
};

#endif
