// The input file's syntax, each rule of it once: which bytes are blanks and
// which one ends the data, how long a token may be, the digits, and the
// bounds of the numbers and of the matrix. The token reader, the integer
// and real scanners, the report's size check and the check's words all
// take them from here.
#ifndef MATRIX_REPORT_REAL6_INPUT_SYNTAX_H
#define MATRIX_REPORT_REAL6_INPUT_SYNTAX_H

#include <cstddef>
#include <cstdint>

#include "real6/real6.h"

// Bytes 0 to 32 end a token; all of them but byte 26 are blanks, and byte
// 26 ends the data for good. Every byte from 33 to 255 is a token byte.
constexpr std::uint8_t highest_blank_byte = 32;
constexpr std::uint8_t end_of_data_byte = 26;
constexpr bool ends_token(std::uint8_t byte) { return byte <= highest_blank_byte; }
constexpr bool is_blank(std::uint8_t byte) {
  return byte <= highest_blank_byte && byte != end_of_data_byte;
}

// The longest token the integer reader and the real reader take; a longer
// one is read in pieces of that size.
constexpr std::size_t integer_token_limit = 32;
constexpr std::size_t real_token_limit = 64;

// Decimal digits, for integers and reals, and the hexadecimal digits after
// "$", in either case.
constexpr bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }
// Value of a hexadecimal digit, or -1.
constexpr int hex_digit_value(char c) {
  if (is_decimal_digit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// An integer takes a digit only while the value before it is below 2^28,
// so that no value passes 2^32.
constexpr std::uint64_t integer_digit_limit = std::uint64_t{1} << 28;

// The exponent after "E" or "e" lies from -largest_exponent to
// largest_exponent.
constexpr std::int32_t largest_exponent = 63;

// The power of ten that a real's point and exponent apply to its digits
// lies from least_power to greatest_power. Below scaling_split the power is
// applied in two steps, first 10^scaling_split; each step is one scaling of
// real6_scale10, whose range is -38..38.
constexpr int least_power = -74;
constexpr int greatest_power = 38;
constexpr int scaling_split = -36;
static_assert(scaling_split + -38 == least_power, "the two steps reach the least power");

// The largest magnitude of the reals, about 1.7E+38.
constexpr Real6 largest_real6 = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}};

// The largest number of rows or columns the report accepts.
constexpr std::int8_t matrix_size_limit = 10;

#endif
