// The console: the `screen` and `keyboard` streams, where the screen's
// bytes go, and the break key.
//
// The screen goes to the first of: standard output when it is a terminal;
// the controlling terminal, so that a redirected standard output holds only
// the run-time error report; standard output as plain bytes, with no
// control sequences, when there is no terminal at all.
#include "runtime/console.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "runtime/display.h"
#include "runtime/frame.h"
#include "runtime/screen_driver.h"
#include "runtime/terminal_display.h"
#include "runtime/terminal_settings.h"

TextStream screen;
TextStream keyboard;
volatile std::sig_atomic_t break_requested;

namespace {

enum class ScreenTarget { none, display, plain_output };

ScreenTarget target = ScreenTarget::none;
ScreenDriver driver;
TerminalDisplay terminal;

// The terminal the screen is shown on, -1 when none; closed at the end
// only when the console opened it.
int terminal_fd = -1;
bool terminal_opened = false;

bool break_handler_installed = false;
struct sigaction previous_break_handler;

constexpr int standard_output = 1;

// ---- The break key -------------------------------------------------------

// Only sets the flag; check_break acts on it at the next hand-over.
void on_break(int) { break_requested = 1; }

// SA_RESTART: a hand-over blocked in its write goes on after the key, so
// the statement being shown is shown whole.
void install_break_handler() {
  struct sigaction action {};
  action.sa_handler = on_break;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  break_handler_installed = sigaction(SIGINT, &action, &previous_break_handler) == 0;
}

void remove_break_handler() {
  if (break_handler_installed) sigaction(SIGINT, &previous_break_handler, nullptr);
  break_handler_installed = false;
}

// ---- Choosing the target -------------------------------------------------

int open_terminal() {
  if (isatty(standard_output)) return standard_output;
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  terminal_opened = true;
  return fd;
}

void close_terminal() {
  if (terminal_opened) close(terminal_fd);
  terminal_fd = -1;
  terminal_opened = false;
}

// The keyboard is never read; both streams hand their bytes to the screen.
void open_console_streams() {
  open_screen_stream(keyboard, StreamMode::reading, screen_write);
  open_screen_stream(screen, StreamMode::writing, screen_write);
}

void show(const std::uint8_t* bytes, std::size_t count) {
  if (target == ScreenTarget::display) {
    show_bytes(driver, bytes, count);
  } else if (target == ScreenTarget::plain_output && count > 0) {
    write_whole(standard_output, bytes, count);
  }
}

}  // namespace

// ---- The console's operations ------------------------------------------

void start_screen() {
  stop_screen();
  break_requested = 0;
  terminal_fd = open_terminal();
  if (terminal_fd >= 0) {
    terminal.open(terminal_fd);
    adjust_terminal(terminal_fd);
    attach_display(driver, terminal);
    target = ScreenTarget::display;
  } else {
    target = ScreenTarget::plain_output;
  }
  install_break_handler();
  open_console_streams();
}

void start_screen_on(Display& display) {
  stop_screen();
  break_requested = 0;
  attach_display(driver, display);
  target = ScreenTarget::display;
  open_console_streams();
}

void clear_screen() {
  if (target == ScreenTarget::display) clear_display(driver);
}

void screen_write(const std::uint8_t* bytes, std::size_t count) {
  show(bytes, count);
  check_break();
}

void check_break() {
  if (!break_requested) return;
  break_requested = 0;
  if (terminal_fd >= 0) tcflush(terminal_fd, TCIFLUSH);
  constexpr std::uint8_t break_mark[] = {'^', 'C', '\r', '\n'};
  show(break_mark, sizeof break_mark);
  halt_program(255);
}

// The settings go back before the handlers go, so that no signal finds the
// terminal changed with nobody left to restore it.
void stop_screen() {
  restore_terminal();
  remove_break_handler();
  close_terminal();
  target = ScreenTarget::none;
  driver.display = nullptr;
}
