// Why a scanner of the input syntax refused a token, and at which byte: the
// one answer that the report's readers act on and the check puts in words.
#ifndef MATRIX_REPORT_REAL6_SYNTAX_REFUSAL_H
#define MATRIX_REPORT_REAL6_SYNTAX_REFUSAL_H

#include <cstddef>
#include <cstdint>

enum class SyntaxRule : std::uint8_t {
  none,              // not refused: the scan read a number
  digit_needed,      // no digit where the number's digits begin (a real's may begin with ".")
  hex_digit_needed,  // no hexadecimal digit after "$"
  integer_range,     // the integer's digits run past its range
  bytes_after,       // the number ends before the token does
  exponent_syntax,   // what follows "E" is not an integer
  exponent_range,    // the exponent lies beyond its bound
  mantissa_range,    // the digits, read as one whole number, run past the reals
  power_range,       // the point and exponent give a power of ten beyond the scaling's
  value_range,       // the value lies beyond the reals
};

struct SyntaxRefusal {
  SyntaxRule rule;
  std::int16_t power;  // power_range: the power of ten the point and exponent give
  std::uint32_t at;    // the byte of the token at which the scan refused
};

constexpr SyntaxRefusal not_refused = {SyntaxRule::none, 0, 0};

constexpr SyntaxRefusal refused(SyntaxRule rule, std::size_t at) {
  return {rule, 0, static_cast<std::uint32_t>(at)};
}

#endif
