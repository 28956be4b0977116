// The byte rules of the screen: what a display shows for each byte handed
// to it. The driver keeps the cursor itself, from the clear on; the window
// is always the whole display.
//
// The bytes (BEL, BS, LF, CR and the characters) mean what
// base/screen_sequences.h lists, except that after the last column the
// cursor wraps to column 1 of the next row at once, with no wrap pending.
#ifndef MATRIX_REPORT_RUNTIME_SCREEN_DRIVER_H
#define MATRIX_REPORT_RUNTIME_SCREEN_DRIVER_H

#include <cstddef>
#include <cstdint>

#include "runtime/display.h"

struct ScreenDriver {
  Display* display;
  int col;
  int row;
};

// Puts `driver` on `display` with the cursor at (1, 1). Nothing is shown.
void attach_display(ScreenDriver& driver, Display& display);

// Blanks the display and homes the cursor, as one hand-over.
void clear_display(ScreenDriver& driver);

// Shows `count` bytes by the rules above, as one hand-over (one flush,
// also for a count of 0). Does nothing without a display.
void show_bytes(ScreenDriver& driver, const std::uint8_t* bytes, std::size_t count);

#endif
