// The in-memory grid of cells.
#include "tests/support/memory_display.h"

#include <algorithm>
#include <cstring>

namespace {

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
  return {cells_[row - 1], static_cast<std::size_t>(width_)};
}
