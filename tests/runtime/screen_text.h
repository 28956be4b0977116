// Helpers shared by the screen tests: long lines, and a display's contents
// as one text.
#ifndef MATRIX_REPORT_TESTS_RUNTIME_SCREEN_TEXT_H
#define MATRIX_REPORT_TESTS_RUNTIME_SCREEN_TEXT_H

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/support/memory_display.h"

// Ten and eighty distinct printable characters, for lines of display width.
#define TEN_CHARS "0123456789"
#define EIGHTY_CHARS \
  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&()*+,-./:;<=>"

inline std::string_view trim_right(std::string_view row) {
  const auto end = row.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : row.substr(0, end + 1);
}

// The rows of the display, each without its trailing blanks, joined by
// '\n', with the blank rows at the bottom left out.
inline std::string screen_text(const MemoryDisplay& display) {
  std::string text;
  std::size_t kept = 0;
  for (int row = 1; row <= display.height(); ++row) {
    if (row > 1) text += '\n';
    text += trim_right(display.row_text(row));
    if (!trim_right(display.row_text(row)).empty()) kept = text.size();
  }
  text.resize(kept);
  return text;
}

inline const std::uint8_t* bytes_of(std::string_view text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

#endif
