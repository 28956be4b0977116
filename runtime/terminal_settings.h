// The terminal's settings while the screen runs, and their restoration on
// every way out.
//
// While adjusted: no output translation (a lone LF keeps the column, CR LF
// stays CR LF), no echo (neither typed keys nor the terminal's own "^C"
// appear), and the interrupt key still raises SIGINT but no longer discards
// output that is waiting to be shown or keys typed ahead. Everything else
// is left as it was.
#ifndef MATRIX_REPORT_RUNTIME_TERMINAL_SETTINGS_H
#define MATRIX_REPORT_RUNTIME_TERMINAL_SETTINGS_H

#include <termios.h>

// The settings of `saved` as the screen needs them.
termios screen_settings(const termios& saved);

// Saves the settings of the terminal on `fd`, installs handlers that put
// them back when SIGTERM, SIGHUP or SIGQUIT ends the process (which then
// still ends by that signal; one ignored at start stays ignored), and sets
// screen_settings. Returns false, with nothing changed, when `fd` is no
// terminal or a terminal is already adjusted.
bool adjust_terminal(int fd);

// Puts back exactly the saved settings and the previous handlers of the
// termination signals. Does nothing when nothing is adjusted, so it is safe
// to call twice.
void restore_terminal();

#endif
