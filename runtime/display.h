// A display of character cells, as the screen driver sees it. Columns and
// rows are 1-based: (1, 1) is the top-left cell.
//
// The driver decides every position; a display only carries out what it is
// told. Nothing here can fail: a display that loses output (a terminal that
// has gone away) drops it silently.
#ifndef MATRIX_REPORT_RUNTIME_DISPLAY_H
#define MATRIX_REPORT_RUNTIME_DISPLAY_H

#include <cstdint>

#include "host/host.h"

// The control bytes of the screen (bell_code, ...) are the host's
// vocabulary (host/host.h): the driver acts on them, and a terminal display
// sends them on.

class Display {
 public:
  virtual int width() const = 0;
  virtual int height() const = 0;

  // Blanks every cell and puts the cursor at (1, 1).
  virtual void clear() = 0;

  // Shows the character for `code` in the cell (col, row).
  virtual void show(int col, int row, std::uint8_t code) = 0;

  // Moves every row up by one; the top row is lost, the bottom row blank.
  virtual void scroll_up() = 0;

  virtual void bell() = 0;

  // Ends one hand-over: the cursor is placed at (col, row) and everything
  // since the last flush becomes visible.
  virtual void flush(int col, int row) = 0;

 protected:
  Display() = default;
  Display(const Display&) = default;
  Display& operator=(const Display&) = default;
  // Never destroyed through this interface: the console's own display, a
  // global, then needs no destructor registered at start-up.
  ~Display() = default;
};

#endif
