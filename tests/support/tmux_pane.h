// A real terminal for tests: a detached tmux server of its own, on a
// private socket in a temporary folder, with one pane of a fixed size that
// runs a shell script. Tests read the pane's cells back, type keys into it
// and wait for files that the script leaves behind. Every byte the pane's
// terminal shows is logged, so that a pane that shows something unexpected
// can be kept and studied.
#ifndef MATRIX_REPORT_TESTS_SUPPORT_TMUX_PANE_H
#define MATRIX_REPORT_TESTS_SUPPORT_TMUX_PANE_H

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/steering.h"
#include "tests/support/temp_dir.h"

// Whether a tmux client is on the search path.
bool tmux_installed();

// `text` in single quotes for the shell, quotes inside it escaped.
std::string shell_quoted(std::string_view text);

// Everything that `command` writes to standard output (run by the shell).
std::string command_output(const std::string& command);

// What a pane shows at one moment: its rows, each without its trailing
// blanks, and its cursor as "column,row", both from 0.
struct PaneLook {
  std::vector<std::string> rows;
  std::string cursor;
  bool operator==(const PaneLook&) const = default;
};

class TmuxPane {
 public:
  TmuxPane(int width, int height);
  ~TmuxPane();  // ends the server and removes the folder
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }

  // A file in the pane's own folder, where scripts and their results live.
  std::string path(std::string_view name) const { return folder_.file(name); }
  const TempDir& folder() const { return folder_; }

  // Starts the server with the one pane running `sh script_path`, and the
  // log of what the pane shows: the file "terminal.log" of the folder.
  // False when tmux refuses or the pane has not the size asked for.
  bool start(const std::string& script_path);

  // The tmux command line for `arguments` on this server.
  std::string tmux(const std::string& arguments) const;

  // A pane format such as "#{cursor_x},#{cursor_y}", without the line end.
  std::string display(std::string_view format) const;

  // Keys as tmux names them ("C-c", "Enter", or plain text).
  void send_keys(const std::string& keys) const;

  // The pane's `height()` rows, each without its trailing blanks.
  std::vector<std::string> rows() const;

  // The rows and the cursor from one look: tmux shows what the terminal
  // received a little after it came, so rows and a cursor taken apart may
  // belong to different moments.
  PaneLook look() const;

  // Looks at the pane until it shows `expected`, rows and cursor at once,
  // or `limit` passes; the look last taken.
  PaneLook look_once_shown(const PaneLook& expected, std::chrono::milliseconds limit) const;

  // The rows once two looks in a row agree (tmux shows output a little
  // after it was written); for a pane whose program has already ended.
  std::vector<std::string> settled_rows() const;

  // Looks at the pane until it shows `expected` or `limit` passes; the rows
  // last seen, which equal `expected` unless time ran out.
  std::vector<std::string> rows_once_shown(const std::vector<std::string>& expected,
                                           std::chrono::milliseconds limit) const;

  // True once the pane's terminal takes no more output (as after the stop
  // key) within `limit`: a byte written to it without waiting is then
  // refused. The probe byte is a NUL, which the pane shows as nothing.
  bool output_stopped(std::chrono::milliseconds limit) const;

  // Keeps the pane for study in `folder`: its rows as they stand, with
  // their attributes and the cursor (rows.txt), and a copy of the pane's
  // own folder, the terminal's log, the script and what it left included.
  void keep(const std::filesystem::path& folder) const;

  // The contents of the file `name` of the folder once it exists, without
  // trailing line ends; nothing when it does not come within `limit`. The
  // script writes such files whole under another name and renames them.
  std::optional<std::string> file_once_there(std::string_view name,
                                             std::chrono::milliseconds limit) const;

 private:
  int width_;
  int height_;
  TempDir folder_;
  bool started_ = false;
};

#endif
