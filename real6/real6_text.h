// Decimal text of six-byte reals: the digit string, the exponent form that
// the report prints, and the token grammar that the input file uses.
#ifndef MATRIX_REPORT_REAL6_REAL6_TEXT_H
#define MATRIX_REPORT_REAL6_REAL6_TEXT_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "real6/real6.h"
#include "real6/syntax_refusal.h"

// Twelve decimal digits D1..D12 (most significant first, each 0 to 9) and a
// decimal exponent k: the magnitude D1.D2...D12 * 10^k. Zero is twelve zeros
// with k = 0; otherwise D1 is 1 to 9 and k lies from -39 to 38.
struct Real6Digits {
  std::uint8_t digit[12];
  int k;
};

// Never fails: every value has its digits. The sign is not part of them.
Real6Digits real6_digits(Real6 v);

// The exponent form with n significant digits: n + 6 bytes, for example
// " 1.2345600000E+02" (n = 11) or "-7.3E+00" (n = 2).
struct Real6Text {
  char bytes[17];
  std::uint8_t size;
  std::string_view view() const { return {bytes, size}; }
};

// n is clamped to 2..11. Never fails.
Real6Text format_real6(Real6 v, int n);

// Significant digits of the exponent form in a field of `width` bytes:
// width - 6, kept within 2..11.
int real6_text_digits(std::int16_t width);

struct ParsedReal6 {
  Real6 value;
  std::size_t used;  // bytes of the text that form the number
};

// The scan of a real token (sign, mantissa, optional exponent): its value
// and the bytes that form the number, or the rule that refused it, when
// the text does not start with a valid number, or when the number
// overflows or its power of ten is out of range. `used` may be short of
// text.size(); the caller decides whether the rest is an error.
struct RealScan {
  Real6 value;
  std::uint32_t used;
  SyntaxRefusal refusal;
  bool read() const { return refusal.rule == SyntaxRule::none; }
};
RealScan scan_real6(std::string_view text);

// scan_real6 as a value or nothing (empty optional for a refusal).
inline std::optional<ParsedReal6> parse_real6(std::string_view text) {
  const RealScan scan = scan_real6(text);
  if (!scan.read()) return std::nullopt;
  return ParsedReal6{scan.value, scan.used};
}

#endif
