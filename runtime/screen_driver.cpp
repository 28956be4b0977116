// The byte rules of the screen, on any display.
#include "runtime/screen_driver.h"

#include "base/screen_sequences.h"

namespace {

// Turns bytes into cells and cursor moves on the attached display, with col and row counted from
// 1. Line feeds and wraps share one step, which moves down a row or, on the bottom row, scrolls
// and leaves row as it is.
void line_feed(ScreenDriver& d) {
  if (d.row < d.display->height()) {
    ++d.row;
  } else {
    d.display->scroll_up();
  }
}

// The wrap comes at once (base/screen_sequences.h says why).
void show_character(ScreenDriver& d, std::uint8_t code) {
  d.display->show(d.col, d.row, code);
  // At width 80, a character shown in column 80 makes col 81, so the cursor goes to column 1 a row
  // down.
  if (++d.col > d.display->width()) {
    d.col = 1;
    line_feed(d);
  }
}

}  // namespace

void attach_display(ScreenDriver& driver, Display& display) {
  driver.display = &display;
  driver.col = 1;
  driver.row = 1;
}

void clear_display(ScreenDriver& driver) {
  if (driver.display == nullptr) return;
  driver.display->clear();
  driver.col = 1;
  driver.row = 1;
  driver.display->flush(driver.col, driver.row);
}

void show_bytes(ScreenDriver& driver, const std::uint8_t* bytes, std::size_t count) {
  if (driver.display == nullptr) return;
  for (std::size_t i = 0; i < count; ++i) {
    switch (bytes[i]) {
      case bell_code:
        driver.display->bell();
        break;
      case backspace_code:
        // Backspace stops at column 1 and never climbs to the row above.
        if (driver.col > 1) --driver.col;
        break;
      case line_feed_code:
        line_feed(driver);
        break;
      case carriage_return_code:
        driver.col = 1;
        break;
      default:
        show_character(driver, bytes[i]);
        break;
    }
  }
  // CR, BS and an LF above the bottom row change only the driver's fields; the display learns the
  // final position here.
  driver.display->flush(driver.col, driver.row);
}
