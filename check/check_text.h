// The text the check prints: lines gathered in a fixed area and written to
// standard output in one go. A line that does not fit is left out whole,
// with every line after it, so that the first line, the verdict, always
// goes.
#ifndef MATRIX_REPORT_CHECK_CHECK_TEXT_H
#define MATRIX_REPORT_CHECK_CHECK_TEXT_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check/check_input.h"
#include "runtime/frame.h"

class CheckText {
 public:
  static constexpr std::size_t capacity = 16384;

  void clear() {
    size_ = 0;
    line_start_ = 0;
    full_ = false;
  }
  std::string_view view() const { return {bytes_, size_}; }

  void put(std::string_view text);
  void put(char byte) { put(std::string_view(&byte, 1)); }
  void put_number(std::int64_t value);
  // The number, then `one` after 1 and `many` after any other.
  void put_count(std::int64_t value, std::string_view one, std::string_view many);
  // Two upper-case hexadecimal digits.
  void put_hex_byte(std::uint8_t byte);
  // "SSSS:OOOO", as the run-time error report has it.
  void put_address(ErrorAddress address);
  // "line:column".
  void put_position(InputPosition at);
  // The bytes between double quotes: a quote or a backslash with a
  // backslash before it, a byte outside 33..126 as \xHH.
  void put_quoted(std::string_view bytes);

 private:
  char bytes_[capacity];
  std::size_t size_ = 0;
  std::size_t line_start_ = 0;  // where the line being put began
  bool full_ = false;
};

#endif
