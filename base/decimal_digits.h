// The decimal digits of a number, for the few numbers the program writes
// outside its report: cursor positions in control sequences, and error
// numbers that the system has no text for.
#ifndef MATRIX_REPORT_BASE_DECIMAL_DIGITS_H
#define MATRIX_REPORT_BASE_DECIMAL_DIGITS_H

#include <cstddef>
#include <cstdint>

// Ten digits hold any 32-bit value.
constexpr std::size_t decimal_digits_room = 10;

// Writes the digits of `value` into `digits`, most significant first and
// without leading zeros ("0" for zero); returns how many there are.
inline std::size_t decimal_digits(std::uint32_t value, char (&digits)[decimal_digits_room]) {
  char reversed[decimal_digits_room];
  std::size_t count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (std::size_t i = 0; i < count; ++i) digits[i] = reversed[count - 1 - i];
  return count;
}

#endif
