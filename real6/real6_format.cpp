// The exponent form of a value, and the number of its digits that a field
// asks for.
#include <algorithm>

#include "real6/real6_internal.h"
#include "real6/real6_text.h"
#include "real6/real6_text_internal.h"

using namespace real6_internal;

Real6Text format_real6(Real6 v, int n) {
  n = std::clamp(n, fewest_digits, most_digits);
  const Raw raw = raw_bits(v);
  const KeptDigits d = cut_scaled_digits(scaled_digits(raw), n);

  // Sign position, D1, ".", D2 to Dn, "E", the sign of k, two digits of |k|.
  // The sign position follows the sign bit alone, so it is "-" even for a
  // zero whose sign bit is set (no operation makes one).
  Real6Text text{};
  text.bytes[0] = is_negative(raw) ? '-' : ' ';
  text.bytes[2] = '.';
  std::uint64_t rest = d.digits;
  for (int i = n; i >= 1; --i) {
    // Digit Di goes to byte i, after the point byte i + 1.
    text.bytes[i == 1 ? 1 : i + 1] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  char* exponent = text.bytes + n + 2;
  exponent[0] = 'E';
  exponent[1] = d.k < 0 ? '-' : '+';
  const int magnitude = d.k < 0 ? -d.k : d.k;  // at most 39: two digits suffice
  exponent[2] = static_cast<char>('0' + magnitude / 10);
  exponent[3] = static_cast<char>('0' + magnitude % 10);
  text.size = static_cast<std::uint8_t>(n + 6);
  return text;
}

int real6_text_digits(std::int16_t width, std::int16_t decimals) {
  // The program always passes a negative decimals argument, which selects
  // the exponent form. A decimals argument of 0 or more would select a
  // fixed-point form that nothing here asks for; it is treated as the
  // exponent form too.
  static_cast<void>(decimals);
  return std::clamp(width - 6, fewest_digits, most_digits);
}
