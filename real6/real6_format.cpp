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

  // Step 1: the n kept digits D1..Dn as one integer, and the exponent k
  // after the cut; k lies from -39 (a value below 10^-38) to 38 (at most
  // 1.7 * 10^38).
  const KeptDigits d = cut_scaled_value(scaled_value(raw), n);

  // Step 2: the sign position follows the sign bit alone, so it is "-" even
  // for a zero whose sign bit is set (no operation makes one).
  Real6Text text{};
  text.bytes[0] = is_negative(raw) ? '-' : ' ';

  // Step 3: D1, ".", D2 to Dn, the digits taken from the last one back.
  std::uint64_t rest = d.digits;
  for (int i = n; i >= 2; --i) {
    text.bytes[i + 1] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  text.bytes[2] = '.';
  text.bytes[1] = static_cast<char>('0' + rest);

  // Step 4: "E", the sign of k and two digits of |k|.
  const int magnitude = d.k < 0 ? -d.k : d.k;
  char* const exponent = text.bytes + n + 2;
  exponent[0] = 'E';
  exponent[1] = d.k < 0 ? '-' : '+';
  exponent[2] = static_cast<char>('0' + magnitude / 10);
  exponent[3] = static_cast<char>('0' + magnitude % 10);
  text.size = static_cast<std::uint8_t>(n + 6);
  return text;
}

int real6_text_digits(std::int16_t width) {
  return std::clamp(width - 6, fewest_digits, most_digits);
}
