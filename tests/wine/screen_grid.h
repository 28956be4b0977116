// What a display of character cells shows for bytes handed to it after a
// clear, by the screen's byte rules: CR to column 1, LF one row down
// keeping the column, a scroll by one row when a line feed falls on the
// bottom row, BS one column left (never past column 1), the bell nothing,
// and every other byte a character, with the wrap to the next row at once
// after the last column. Worked out here on its own, as the terminal
// tests' expectation.
#ifndef MATRIX_REPORT_TESTS_WINE_SCREEN_GRID_H
#define MATRIX_REPORT_TESTS_WINE_SCREEN_GRID_H

#include <string>
#include <string_view>
#include <vector>

struct ScreenGrid {
  std::vector<std::string> rows;  // each without its trailing blanks
  std::string cursor;             // as tmux prints "#{cursor_x},#{cursor_y}": 0-based
};

ScreenGrid screen_grid(std::string_view bytes, int width, int height);

#endif
