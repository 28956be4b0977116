// The twelve-digit decimal string of a value.
#include "real6/real6.h"
#include "real6/real6_internal.h"
#include "real6/real6_text.h"
#include "real6/real6_text_internal.h"

using namespace real6_internal;

ScaledDigits real6_internal::scaled_digits(Raw v) {
  // The twelve digits are the leading twelve of the value in its decade.
  const ScaledValue s = scaled_value(v);
  return {leading_digits(s, 12), s.k};
}

Real6Digits real6_digits(Real6 v) {
  const ScaledDigits scaled = scaled_digits(raw_bits(v));
  Real6Digits out{};
  std::uint64_t rest = scaled.digits;
  for (int i = 11; i >= 0; --i) {
    out.digit[i] = static_cast<std::uint8_t>(rest % 10);
    rest /= 10;
  }
  out.k = scaled.k;
  return out;
}
