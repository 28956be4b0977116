// The terminal on POSIX: which one the screen is shown on, its size and
// the calls on it. Its settings, and the signals that they must survive,
// are posix_settings.cpp's.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "host/posix/posix_host.h"

namespace {

// The terminal the screen is shown on, -1 when none; closed at the end
// only when this host opened it.
int terminal_fd = -1;
bool terminal_opened = false;

}  // namespace

// ---- The terminal calls ----------------------------------------------------

// The terminal on standard output, else the controlling terminal, so that
// a redirected standard output holds only the run-time error report.
bool PosixHost::open_terminal() {
  if (terminal_fd >= 0) return true;
  if (isatty(posix_standard_output)) {
    terminal_fd = posix_standard_output;
    return true;
  }
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  terminal_fd = fd;
  terminal_opened = true;
  return true;
}

TerminalSize PosixHost::terminal_size() {
  winsize size{};
  if (terminal_fd < 0 || ioctl(terminal_fd, TIOCGWINSZ, &size) != 0) return {0, 0};
  return {size.ws_col, size.ws_row};
}

// A terminal that has gone loses the bytes without a word.
void PosixHost::terminal_write(const std::uint8_t* bytes, std::size_t size) {
  if (terminal_fd >= 0) posix_write_all(terminal_fd, bytes, size);
}

void PosixHost::apply_screen_settings() {
  if (terminal_fd >= 0) adjust_terminal(terminal_fd);
}

void PosixHost::restore_settings() { restore_terminal(); }

void PosixHost::discard_type_ahead() {
  if (terminal_fd >= 0) discard_typed_keys(terminal_fd);
}

void PosixHost::close_terminal() {
  restore_terminal();
  if (terminal_opened) ::close(terminal_fd);
  terminal_fd = -1;
  terminal_opened = false;
}
