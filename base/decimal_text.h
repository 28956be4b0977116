// The decimal text of a number: the program's one writer of decimal
// numbers, for the integers of the report's fields, the code in the
// run-time error report, cursor positions in control sequences, error
// numbers that the system has no text for, and the check's counts and
// positions.
#ifndef MATRIX_REPORT_BASE_DECIMAL_TEXT_H
#define MATRIX_REPORT_BASE_DECIMAL_TEXT_H

#include <cstddef>
#include <cstdint>
#include <string_view>

// Room for any 64-bit value: "-9223372036854775808".
constexpr std::size_t decimal_text_room = 20;

struct DecimalText {
  char bytes[decimal_text_room];
  std::uint8_t size;
  constexpr std::string_view view() const { return {bytes, size}; }
};

// The digits of the magnitude, most significant first, with zeros in front
// up to `least_digits` of them (at most 19; 1 gives no leading zero, and
// zero is "0"), and a hyphen-minus in front of a negative value: 42 is
// "42", -5 is "-5", 2 with three digits is "002".
constexpr DecimalText decimal_text(std::int64_t value, std::size_t least_digits = 1) {
  char reversed[decimal_text_room] = {};
  std::size_t count = 0;
  // The magnitude as unsigned, so that the most negative value has one.
  std::uint64_t magnitude =
      value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    reversed[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (count < least_digits && count < decimal_text_room - 1) reversed[count++] = '0';
  DecimalText text{};
  if (value < 0) text.bytes[text.size++] = '-';
  while (count > 0) text.bytes[text.size++] = reversed[--count];
  return text;
}

#endif
