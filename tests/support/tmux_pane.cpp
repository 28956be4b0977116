/*
 * Drives tmux from outside by building shell command lines and reading back what they print. Each
 * request to the server goes through tmux() for the command line and command_output() to run it,
 * so a refused command shows up as missing text. What the pane shows lives in the server and is
 * fetched anew at each look, so start() has to come before anything that reads the pane or types
 * into it. The waiting methods are polling loops around those single looks.
 */
#include "tests/support/tmux_pane.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

bool tmux_installed() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

std::string shell_quoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') {
      // A quote cannot be escaped inside single quotes, so the string is closed, an escaped quote
      // added and the string reopened: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// The command's exit status is dropped, so callers judge by the text alone; a pipe that cannot be
// opened gives an empty string.
std::string command_output(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char chunk[4096];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, got);
  pclose(pipe);
  return output;
}

namespace {

void drop_line_ends(std::string& text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
}

}  // namespace

TmuxPane::TmuxPane(int width, int height) : width_(width), height_(height) {
  // No status line: the pane is the whole window.
  folder_.write("tmux.conf", "set -g status off\n");
}

// The body runs before folder_ is destroyed, so the server is told to end while its socket is
// still in place.
TmuxPane::~TmuxPane() {
  if (started_) command_output(tmux("kill-server") + " 2>/dev/null");
}

// `arguments` goes to the shell as it stands, so callers quote what needs it. TMUX is unset so
// that tests run from inside a tmux session do not pass that session on.
std::string TmuxPane::tmux(const std::string& arguments) const {
  return "env -u TMUX tmux -S " + shell_quoted(path("socket")) + " " + arguments;
}

bool TmuxPane::start(const std::string& script_path) {
  const std::string size = " -x " + std::to_string(width_) + " -y " + std::to_string(height_);
  // The log is set up by the same tmux command, before the pane's script
  // has a chance to show much.
  const std::string log = "cat >> " + shell_quoted(path("terminal.log"));
  // The script path is quoted twice, once for the shell that tmux starts and once for the shell
  // that runs this line. The escaped semicolon reaches tmux as its own command separator.
  command_output(tmux("-f " + shell_quoted(path("tmux.conf")) + " new-session -d -s pane" + size +
                      " " + shell_quoted("sh " + shell_quoted(script_path)) +
                      " \\; pipe-pane -t pane " + shell_quoted(log)));
  // Set before the size is checked, so that a server whose pane has the wrong size is still ended
  // by the destructor.
  started_ = true;
  return display("#{pane_width}x#{pane_height}") ==
         std::to_string(width_) + "x" + std::to_string(height_);
}

std::string TmuxPane::display(std::string_view format) const {
  std::string shown =
      command_output(tmux("display -p -t pane " + shell_quoted(format)) + " 2>/dev/null");
  drop_line_ends(shown);
  return shown;
}

void TmuxPane::send_keys(const std::string& keys) const {
  command_output(tmux("send-keys -t pane " + keys));
}

std::vector<std::string> TmuxPane::rows() const {
  std::vector<std::string> rows;
  std::istringstream lines(command_output(tmux("capture-pane -p -t pane") + " 2>/dev/null"));
  std::string line;
  while (std::getline(lines, line)) {
    const auto end = line.find_last_not_of(' ');
    line.resize(end == std::string::npos ? 0 : end + 1);
    rows.push_back(line);
  }
  // Pads with empty rows, so a failed capture still gives height_ rows.
  rows.resize(static_cast<std::size_t>(height_));
  return rows;
}

PaneLook TmuxPane::look() const {
  // One tmux command, so that tmux reads nothing more from the terminal
  // between the rows and the cursor.
  std::istringstream lines(command_output(
      tmux("capture-pane -p -t pane \\; display -p -t pane '#{cursor_x},#{cursor_y}'") +
      " 2>/dev/null"));
  PaneLook seen;
  std::string line;
  while (std::getline(lines, line)) seen.rows.push_back(line);
  // The cursor is printed after the rows, so it is the last line and must be taken off before the
  // rows are trimmed and counted.
  if (!seen.rows.empty()) {
    seen.cursor = seen.rows.back();
    seen.rows.pop_back();
  }
  for (std::string& row : seen.rows) {
    const auto end = row.find_last_not_of(' ');
    row.resize(end == std::string::npos ? 0 : end + 1);
  }
  seen.rows.resize(static_cast<std::size_t>(height_));
  return seen;
}

PaneLook TmuxPane::look_once_shown(const PaneLook& expected,
                                   std::chrono::milliseconds limit) const {
  PaneLook seen;
  wait_until(
      [&] {
        seen = look();
        return seen == expected;
      },
      limit);
  return seen;
}

std::vector<std::string> TmuxPane::settled_rows() const {
  std::vector<std::string> last = rows();
  // At most 50 pauses of 40 ms, about 2 seconds; a pane still changing then gives its latest rows.
  for (int i = 0; i < 50; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    std::vector<std::string> now = rows();
    if (now == last) break;
    last = now;
  }
  return last;
}

std::vector<std::string> TmuxPane::rows_once_shown(const std::vector<std::string>& expected,
                                                   std::chrono::milliseconds limit) const {
  std::vector<std::string> seen;
  wait_until(
      [&] {
        seen = rows();
        return seen == expected;
      },
      limit);
  return seen;
}

void TmuxPane::keep(const std::filesystem::path& folder) const {
  namespace fs = std::filesystem;
  std::error_code ignored;
  // Whatever `folder` held before is deleted.
  fs::remove_all(folder, ignored);
  fs::create_directories(folder, ignored);
  std::ofstream(folder / "rows.txt")
      << "cursor " << display("#{cursor_x},#{cursor_y}") << "\n"
      << command_output(tmux("capture-pane -p -e -t pane") + " 2>/dev/null");
  // Files and folders only: the socket and any named pipe stay behind.
  for (auto entry = fs::recursive_directory_iterator(folder_.path(), ignored);
       entry != fs::recursive_directory_iterator(); entry.increment(ignored)) {
    const fs::path to = folder / fs::relative(entry->path(), folder_.path());
    if (entry->is_directory(ignored)) {
      fs::create_directories(to, ignored);
    } else if (entry->is_regular_file(ignored)) {
      fs::copy_file(entry->path(), to, fs::copy_options::overwrite_existing, ignored);
    }
  }
}

std::optional<std::string> TmuxPane::file_once_there(std::string_view name,
                                                     std::chrono::milliseconds limit) const {
  if (!wait_until([&] { return folder_.exists(name); }, limit)) return std::nullopt;
  std::string text = folder_.read(name);
  drop_line_ends(text);
  return text;
}

bool TmuxPane::output_stopped(std::chrono::milliseconds limit) const {
  const std::string tty = display("#{pane_tty}");
  const int fd = open(tty.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  // The length of 1 sends the literal's ending NUL. Only EAGAIN counts as stopped; an accepted
  // byte or another error leads to another try until `limit`.
  const bool stopped = wait_until([&] { return ::write(fd, "", 1) < 0 && errno == EAGAIN; }, limit);
  ::close(fd);
  return stopped;
}
