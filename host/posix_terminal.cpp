// The terminal on POSIX: which one the screen is shown on, its size, its
// settings while the screen runs, and their restoration on every way out.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "host/posix_host.h"
#include "host/posix_output.h"

namespace {

// The terminal the screen is shown on, -1 when none; closed at the end
// only when this host opened it.
int terminal_fd = -1;
bool terminal_opened = false;

// Signals whose default action ends the process and that a user or the
// system sends to a program on a terminal. SIGINT is the break key's and
// watched by posix_process.cpp; SIGKILL cannot be caught.
constexpr int termination_signals[] = {SIGTERM, SIGHUP, SIGQUIT};
constexpr int termination_count = sizeof termination_signals / sizeof termination_signals[0];

// Read by the signal handler: set before the handlers go in, and cleared
// only after they are out.
volatile std::sig_atomic_t adjusted_fd = -1;
termios saved_settings;
struct sigaction previous_handlers[termination_count];
bool handler_installed[termination_count];
bool handlers_in = false;

// ---- Low-level terminal handling ---------------------------------------

int set_settings(int fd, int when, const termios& settings) {
  int result;
  do {
    result = tcsetattr(fd, when, &settings);
  } while (result != 0 && errno == EINTR);
  return result;
}

// Only async-signal-safe calls: tcsetattr, write and raise. The handler
// was installed with SA_RESETHAND, so the default action is back in place;
// the raised signal waits until this handler returns and then ends the
// process as it would have without the screen.
void on_termination(int signal_number) {
  const int saved_errno = errno;
  const int fd = adjusted_fd;
  // TCSANOW: a terminal that no longer takes output must not keep the
  // process from ending.
  if (fd >= 0) set_settings(fd, TCSANOW, saved_settings);
  // With no terminal the screen's bytes shown so far wait in the gathering
  // buffer: they go to standard output before the process ends.
  flush_gathered_output();
  raise(signal_number);
  errno = saved_errno;
}

// ---- Termination handlers ----------------------------------------------

// A signal that was ignored when the program started (SIGHUP under nohup)
// stays ignored: it does not end the process, so nothing needs restoring.
void install_termination_handlers() {
  if (handlers_in) return;
  handlers_in = true;
  struct sigaction action {};
  action.sa_handler = on_termination;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : termination_signals) sigaddset(&action.sa_mask, signal_number);
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  for (int i = 0; i < termination_count; ++i) {
    sigaction(termination_signals[i], nullptr, &previous_handlers[i]);
    handler_installed[i] = previous_handlers[i].sa_handler != SIG_IGN;
    if (handler_installed[i]) sigaction(termination_signals[i], &action, nullptr);
  }
}

void remove_termination_handlers() {
  for (int i = 0; i < termination_count; ++i) {
    if (handler_installed[i]) sigaction(termination_signals[i], &previous_handlers[i], nullptr);
    handler_installed[i] = false;
  }
  handlers_in = false;
}

}  // namespace

// ---- Settings ------------------------------------------------------------

termios screen_settings(const termios& saved) {
  termios settings = saved;
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
  settings.c_lflag |= ISIG | NOFLSH;
  return settings;
}

bool adjust_terminal(int fd) {
  if (adjusted_fd >= 0) return false;
  termios saved;
  if (tcgetattr(fd, &saved) != 0) return false;
  // Saved and guarded before anything changes, so that every way out from
  // here on finds the settings to put back.
  saved_settings = saved;
  adjusted_fd = fd;
  install_termination_handlers();
  set_settings(fd, TCSADRAIN, screen_settings(saved));
  return true;
}

void watch_termination_signals() { install_termination_handlers(); }

void restore_terminal() {
  const int fd = adjusted_fd;
  if (fd < 0) return;
  // TCSADRAIN: the screen's last bytes are shown under the screen's
  // settings. A termination signal arriving now restores once more, which
  // is harmless; its handler goes only after the settings are back.
  set_settings(fd, TCSADRAIN, saved_settings);
  remove_termination_handlers();
  adjusted_fd = -1;
}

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
  if (terminal_fd >= 0) tcflush(terminal_fd, TCIFLUSH);
}

void PosixHost::close_terminal() {
  restore_terminal();
  if (terminal_opened) ::close(terminal_fd);
  terminal_fd = -1;
  terminal_opened = false;
}
