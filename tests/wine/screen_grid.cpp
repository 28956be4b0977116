/*
 * Replays console output on a grid of character cells, with carriage return, line feed, backspace
 * and wrapping, and returns the rows and the cursor as "column,row", both counted from 0.
 */
#include "tests/wine/screen_grid.h"

#include <cstddef>

ScreenGrid screen_grid(std::string_view bytes, int width, int height) {
  std::vector<std::string> cells(static_cast<std::size_t>(height),
                                 std::string(static_cast<std::size_t>(width), ' '));
  int col = 0;
  int row = 0;
  const auto line_feed = [&] {
    if (row < height - 1) {
      ++row;
    } else {
      // On the bottom row the screen scrolls: the top line is lost, a blank one comes in below,
      // and `row` stays.
      cells.erase(cells.begin());
      cells.emplace_back(static_cast<std::size_t>(width), ' ');
    }
  };
  for (const char c : bytes) {
    if (c == '\r') {
      col = 0;
    } else if (c == '\n') {
      line_feed();
    } else if (c == '\b') {
      if (col > 0) --col;
    } else if (c != '\a') {
      cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = c;
      // Wrapping at once keeps `col` below the width, so the next character has a valid cell.
      if (++col == width) {
        col = 0;
        line_feed();
      }
    }
  }
  ScreenGrid grid;
  for (std::string& line : cells) {
    const auto end = line.find_last_not_of(' ');
    line.resize(end == std::string::npos ? 0 : end + 1);
    grid.rows.push_back(line);
  }
  grid.cursor = std::to_string(col) + "," + std::to_string(row);
  return grid;
}
