// The console driver behind the `screen` and `keyboard` streams: it shows
// the bytes handed to it by the rules of a character-cell display, clears
// the display, and turns the break key into the end of the run.
#ifndef MATRIX_REPORT_RUNTIME_CONSOLE_H
#define MATRIX_REPORT_RUNTIME_CONSOLE_H

#include <csignal>
#include <cstddef>
#include <cstdint>

#include "textio/text_stream.h"

class Display;

extern TextStream screen;
extern TextStream keyboard;

// Set by the interrupt key (SIGINT); read and cleared only by check_break.
extern volatile std::sig_atomic_t break_requested;

// Chooses the display (the terminal on standard output, else the
// controlling terminal, else plain bytes to standard output), saves and
// adjusts the terminal's settings, installs the break and termination
// handlers, and opens `screen` and `keyboard`.
void start_screen();

// The same on a given display (tests: an in-memory grid). No terminal
// settings or signals are touched.
void start_screen_on(Display& display);

// Blanks the whole display and homes the cursor; cannot fail.
void clear_screen();

// The screen stream's sink: shows the bytes, then check_break.
void screen_write(const std::uint8_t* bytes, std::size_t count);

// Returns at once unless break_requested; otherwise discards type-ahead,
// shows "^C" CR LF and ends the run with halt_program(255).
void check_break();

// Removes the break and termination handlers and restores the terminal's
// settings exactly as start_screen found them. Safe to call twice.
void stop_screen();

#endif
