// A display held in memory: a grid of cells that tests read back. It has a
// fixed largest size and never allocates.
#ifndef MATRIX_REPORT_TESTS_SUPPORT_MEMORY_DISPLAY_H
#define MATRIX_REPORT_TESTS_SUPPORT_MEMORY_DISPLAY_H

#include <cstdint>
#include <string_view>

#include "runtime/display.h"

class MemoryDisplay final : public Display {
 public:
  static constexpr int max_width = 256;
  static constexpr int max_height = 128;

  // Sizes outside 1..max are brought to the nearest bound. The grid starts
  // blank with the cursor at (1, 1).
  MemoryDisplay(int width, int height);

  int width() const override { return width_; }
  int height() const override { return height_; }
  void clear() override;
  void show(int col, int row, std::uint8_t code) override;
  void scroll_up() override;
  void bell() override { ++bells_; }
  void flush(int col, int row) override;

  // The `width()` codes of one row, blanks included; empty outside 1..height.
  std::string_view row_text(int row) const;
  int cursor_col() const { return cursor_col_; }
  int cursor_row() const { return cursor_row_; }
  int bells() const { return bells_; }
  int flushes() const { return flushes_; }

 private:
  int width_;
  int height_;
  int cursor_col_ = 1;
  int cursor_row_ = 1;
  int bells_ = 0;
  int flushes_ = 0;
  char cells_[max_height][max_width];
};

// Shows on `display` what a terminal of its size shows after `bytes`, the
// screen's control sequences and characters (host/host.h), read as the
// Windows console reads them; the display's cursor is left where the
// terminal's stands. So a test of the console on a terminal of the memory
// host sees the terminal's cells.
void show_terminal_bytes(MemoryDisplay& display, std::string_view bytes);

#endif
