// The console: the `screen` and `keyboard` streams, where the screen's
// bytes go, and the break key.
//
// The screen goes to the host's terminal when there is one (the terminal
// on standard output, else the process's own, so that a redirected
// standard output holds only the run-time error report), and otherwise to
// standard output as plain bytes, with no control sequences.
#include "runtime/console.h"

#include "base/run_codes.h"
#include "host/host.h"
#include "runtime/display.h"
#include "runtime/frame.h"
#include "runtime/screen_driver.h"
#include "runtime/terminal_display.h"

TextStream screen;
TextStream keyboard;
volatile std::sig_atomic_t break_requested;

namespace {

enum class ScreenTarget { none, display, plain_output };

ScreenTarget target = ScreenTarget::none;
ScreenDriver driver;
TerminalDisplay terminal;

// What start_screen took from the host, for stop_screen to give back.
bool terminal_open = false;
bool break_watched = false;

// The break mark, shown at the cursor like any bytes.
constexpr std::uint8_t break_mark[] = {'^', 'C', carriage_return_code, line_feed_code};

// The keyboard is never read; both streams hand their bytes to the screen.
void open_console_streams() {
  open_screen_stream(keyboard, StreamMode::reading, screen_write);
  open_screen_stream(screen, StreamMode::writing, screen_write);
}

void show(const std::uint8_t* bytes, std::size_t count) {
  if (target == ScreenTarget::display) {
    show_bytes(driver, bytes, count);
  } else if (target == ScreenTarget::plain_output && count > 0) {
    // The screen never fails: the host gathers the bytes into large writes
    // and keeps a refusal for the end of the run.
    host().copy_to_standard_output(bytes, count);
  }
}

}  // namespace

// ---- The console's operations ------------------------------------------

void start_screen() {
  stop_screen();
  break_requested = 0;
  if (host().open_terminal()) {
    terminal_open = true;
    terminal.open(host().terminal_size());
    host().apply_screen_settings();
    attach_display(driver, terminal);
    target = ScreenTarget::display;
  } else {
    target = ScreenTarget::plain_output;
  }
  host().start_break_watch(break_requested);
  break_watched = true;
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
  if (terminal_open) host().discard_type_ahead();
  show(break_mark, sizeof break_mark);
  halt_program(code_break);
}

// The settings go back before the break key is let go, so that no signal
// finds the terminal changed with nobody left to restore it.
void stop_screen() {
  if (target == ScreenTarget::plain_output) host().flush_standard_output();
  if (terminal_open) host().restore_settings();
  if (break_watched) host().stop_break_watch();
  if (terminal_open) host().close_terminal();
  terminal_open = false;
  break_watched = false;
  target = ScreenTarget::none;
  driver.display = nullptr;
}
