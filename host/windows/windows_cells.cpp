// The Windows console's cells, written at given places through the console
// API: the operations that the reading of the control sequences
// (base/console_sequences.cpp) carries out, within the console's window and in
// the colours of start-up.
#include "host/windows/windows_host.h"

namespace {

// Blanks `width` cells from `start` on, in `attribute`.
void blank_cells(HANDLE output, COORD start, int width, WORD attribute) {
  DWORD done = 0;
  FillConsoleOutputCharacterA(output, ' ', static_cast<DWORD>(width), start, &done);
  FillConsoleOutputAttribute(output, attribute, static_cast<DWORD>(width), start, &done);
}

}  // namespace

void WindowsHost::Cells::write_cells(int col, int row, const std::uint8_t* text,
                                     std::size_t count) {
  CHAR_INFO cells[ConsoleSequences::run_size];
  if (count > ConsoleSequences::run_size) count = ConsoleSequences::run_size;
  for (std::size_t i = 0; i < count; ++i) {
    cells[i].Char.AsciiChar = static_cast<CHAR>(text[i]);
    cells[i].Attributes = attribute;
  }
  const SHORT x = static_cast<SHORT>(left + col);
  const SHORT y = static_cast<SHORT>(top + row);
  SMALL_RECT area{x, y, static_cast<SHORT>(x + static_cast<SHORT>(count) - 1), y};
  WriteConsoleOutputA(output, cells, COORD{static_cast<SHORT>(count), 1}, COORD{0, 0}, &area);
}

void WindowsHost::Cells::clear_all() {
  // A console drawn on a Unix terminal (wine's) follows its cursor with
  // relative moves from where it believes the terminal's cursor is, and at
  // start it believes it at home, whatever the terminal shows: the erase of
  // row 1 would start at the terminal's real cursor. A move to the bottom
  // row takes the terminal's cursor to its bottom row from wherever it was
  // (line feeds stop there), and the move back home takes it up the whole
  // height, to the top row. On a Windows console the cursor only passes
  // through the window.
  place_cursor(0, height - 1);
  place_cursor(0, 0);
  for (int row = 0; row < height; ++row) {
    blank_cells(output, COORD{left, static_cast<SHORT>(top + row)}, width, attribute);
  }
}

void WindowsHost::Cells::scroll_up() {
  const SHORT right = static_cast<SHORT>(left + width - 1);
  const SHORT bottom = static_cast<SHORT>(top + height - 1);
  if (height == 1) {
    blank_cells(output, COORD{left, top}, width, attribute);
    return;
  }
  CHAR_INFO blank;
  blank.Char.AsciiChar = ' ';
  blank.Attributes = attribute;
  const SMALL_RECT moved{left, static_cast<SHORT>(top + 1), right, bottom};
  const SMALL_RECT window{left, top, right, bottom};
  ScrollConsoleScreenBufferA(output, &moved, &window, COORD{left, top}, &blank);
}

void WindowsHost::Cells::ring_bell() {
  DWORD done = 0;
  WriteConsoleA(output, "\a", 1, &done, nullptr);
}

void WindowsHost::Cells::place_cursor(int col, int row) {
  SetConsoleCursorPosition(output,
                           COORD{static_cast<SHORT>(left + col), static_cast<SHORT>(top + row)});
}
