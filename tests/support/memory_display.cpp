// The in-memory grid of cells.
#include "tests/support/memory_display.h"

#include <algorithm>
#include <cstring>

#include "base/console_sequences.h"

namespace {

// Keeps a display as a fixed array of characters and can fill it from a raw stream of terminal
// bytes. show_terminal_bytes wraps the grid in an adapter and feeds the bytes to a fresh
// ConsoleSequences, whose calls come back through the adapter as changes to the grid. The grid
// counts columns and rows from 1, the adapter's callers from 0, so the adapter adds one on the
// way.
int bounded(int value, int limit) { return std::clamp(value, 1, limit); }

}  // namespace

MemoryDisplay::MemoryDisplay(int width, int height)
    : width_(bounded(width, max_width)), height_(bounded(height, max_height)) {
  std::memset(cells_, ' ', sizeof cells_);
}

void MemoryDisplay::clear() {
  std::memset(cells_, ' ', sizeof cells_);
  cursor_col_ = 1;
  cursor_row_ = 1;
}

// A cell outside the grid is a fault of the caller; it is ignored so that a
// test reports the wrong text rather than crashing.
void MemoryDisplay::show(int col, int row, std::uint8_t code) {
  if (col < 1 || col > width_ || row < 1 || row > height_) return;
  cells_[row - 1][col - 1] = static_cast<char>(code);
}

void MemoryDisplay::scroll_up() {
  // Source and destination overlap, hence memmove. With a height of 25, rows 2 to 25 land in rows
  // 1 to 24; with a height of 1 nothing moves and only the blanking below acts.
  std::memmove(cells_[0], cells_[1], sizeof cells_[0] * static_cast<std::size_t>(height_ - 1));
  std::memset(cells_[height_ - 1], ' ', sizeof cells_[0]);
}

void MemoryDisplay::flush(int col, int row) {
  cursor_col_ = col;
  cursor_row_ = row;
  ++flushes_;
}

std::string_view MemoryDisplay::row_text(int row) const {
  if (row < 1 || row > height_) return {};
  // The view points into the grid itself, so a later change to the row shows through it.
  return {cells_[row - 1], static_cast<std::size_t>(width_)};
}

namespace {

// The console's cells as the display's, 1-based.
class DisplayCells final : public ConsoleCells {
 public:
  explicit DisplayCells(MemoryDisplay& display) : display_(display) {}

  void write_cells(int col, int row, const std::uint8_t* text, std::size_t count) override {
    for (std::size_t i = 0; i < count; ++i) {
      // Text that runs past the right edge is dropped by show, not wrapped.
      display_.show(col + 1 + static_cast<int>(i), row + 1, text[i]);
    }
  }
  void clear_all() override { display_.clear(); }
  void scroll_up() override { display_.scroll_up(); }
  void ring_bell() override { display_.bell(); }
  void place_cursor(int col, int row) override { display_.flush(col + 1, row + 1); }

 private:
  MemoryDisplay& display_;
};

}  // namespace

void show_terminal_bytes(MemoryDisplay& display, std::string_view bytes) {
  DisplayCells cells(display);
  ConsoleSequences sequences;
  sequences.start(display.width(), display.height(), 0, 0);
  sequences.feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), cells);
}
