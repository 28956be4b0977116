/*
 * Runs the Windows program under wine, directly or through shell command lines, and maps drive F:
 * with a symbolic link inside the prefix. The link, the readiness check and the command lines take
 * the prefix from wine_prefix(), which also settles WINEPREFIX for child processes. Each prefix
 * has one such link, so a second DriveF replaces the first, and the end of either removes it.
 */
#include "tests/wine/wine_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <system_error>

#include "tests/support/tmux_pane.h"

namespace {

std::filesystem::path drive_f_link() {
  return std::filesystem::path(wine_prefix()) / "dosdevices" / "f:";
}

}  // namespace

bool wine_installed() { return std::system("command -v wine >/dev/null 2>&1") == 0; }

std::string wine_prefix() {
  const char* chosen = std::getenv("WINEPREFIX");
  // An empty WINEPREFIX counts as unset and is overwritten below.
  if (chosen != nullptr && *chosen != '\0') return chosen;
  setenv("WINEPREFIX", WINE_TEST_PREFIX, 1);
  return WINE_TEST_PREFIX;
}

bool wine_prefix_ready() {
  return std::filesystem::exists(std::filesystem::path(wine_prefix()) / "system.reg");
}

DriveF::DriveF(const std::filesystem::path& folder) {
  // Creating a link fails where one exists, so an old one goes first; the target is absolute
  // because a relative one would resolve from dosdevices.
  unmap();
  std::filesystem::create_directory_symlink(std::filesystem::absolute(folder), drive_f_link());
}

DriveF::~DriveF() { unmap(); }

void DriveF::unmap() {
  // The destructor comes through here, so a failure must not throw; only the link is removed, not
  // its folder.
  std::error_code ignored;
  std::filesystem::remove(drive_f_link(), ignored);
}

std::string wine_command_line() {
  return "WINEPREFIX=" + shell_quoted(wine_prefix()) + " WINEDEBUG=-all wine " +
         shell_quoted(program_path());
}

std::string windows_path(const std::string& unix_path) {
  // For example, /tmp/a becomes Z:\tmp\a.
  std::string path = "Z:" + std::filesystem::absolute(unix_path).string();
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

std::string wine_modes_command_line(const std::string& modes_before,
                                    const std::string& modes_after) {
  const std::string modes = windows_path(CONSOLE_MODES_PATH);
  // In cmd, & goes on whatever the exit status, so the second modes are recorded even after a
  // failed run.
  const std::string commands = modes + " " + windows_path(modes_before) + " & " +
                               windows_path(program_path()) + " & " + modes + " " +
                               windows_path(modes_after);
  return "WINEPREFIX=" + shell_quoted(wine_prefix()) + " WINEDEBUG=-all wine cmd /c " +
         shell_quoted(commands);
}

std::string wine_break_command_line(const std::string& trigger, const std::string& sent) {
  return "WINEPREFIX=" + shell_quoted(wine_prefix()) + " WINEDEBUG=-all wine " +
         shell_quoted(CONSOLE_BREAK_PATH) + " " + shell_quoted(windows_path(trigger)) + " " +
         shell_quoted(windows_path(sent)) + " " + shell_quoted(windows_path(program_path()));
}

RunOutcome run_under_wine(const std::string& folder) {
  setenv("WINEDEBUG", "-all", 1);
  // Called for its effect: the child inherits WINEPREFIX.
  wine_prefix();
  StartedProgram run = start_command(folder, {"wine", program_path()}, [] {
    const int null_fd = open("/dev/null", O_WRONLY);
    dup2(null_fd, 2);
  });
  return finish_program(run, std::chrono::seconds(60));
}
