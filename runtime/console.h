// The console driver behind the `screen` and `keyboard` streams: it shows
// the bytes handed to it by the rules of a character-cell display, clears
// the display, and turns the break key into the end of the run.
#ifndef MATRIX_REPORT_RUNTIME_CONSOLE_H
#define MATRIX_REPORT_RUNTIME_CONSOLE_H

#include <csignal>
#include <cstddef>
#include <cstdint>

#include "textio/text_stream.h"

extern TextStream screen;
extern TextStream keyboard;

// Set by the break key (through the host); read and cleared only by
// check_break.
extern volatile std::sig_atomic_t break_requested;

// Chooses the display (the host's terminal, else plain bytes to standard
// output), has the host save and adjust the terminal's settings and watch
// the break key, and opens `screen` and `keyboard`.
void start_screen();

// Blanks the whole display and homes the cursor; cannot fail.
void clear_screen();

// The screen stream's sink: shows the bytes, then check_break.
void screen_write(const std::uint8_t* bytes, std::size_t count);

// Returns at once unless break_requested; otherwise discards type-ahead,
// shows "^C" CR LF and ends the run with halt_program(255).
void check_break();

// Has the host hand over the screen's bytes it gathered for standard
// output, restore the terminal's settings exactly as start_screen found
// them and stop watching the break key. Safe to call twice.
void stop_screen();

#endif
