// The twelve-digit decimal string of a value, and the value brought into its
// decade, from which the exponent form also takes its digits.
#include "real6/real6.h"
#include "real6/real6_internal.h"
#include "real6/real6_text.h"
#include "real6/real6_text_internal.h"

using namespace real6_internal;

ScaledValue real6_internal::scaled_value(Raw v) {
  // Step 1: zero is twelve zeros with k = 0.
  if (is_zero(v)) return {0, 0};

  // Step 2: the estimated decimal exponent, from the exponent byte of the
  // magnitude (the sign bit plays no part in any step).
  int k = estimate_decimal_exponent(exponent_of(v));

  // Step 4: bring the value to about 0.29 up to below 9.91: its product
  // with 10^-k, rounded. -k lies within -38..38 and the result stays far
  // inside the range, so this cannot fail, and its exponent needs no check.
  Rounded s{exponent_of(v), significand_of(v)};
  if (k != 0) s = round_significand(scale10_working(s.e, s.significand, -k));

  // Step 5: below 1 the estimate was one too high; after this 1 <= s < 10,
  // and ten times a value below 1 cannot overflow.
  if (s.e < 129) {
    s = round_significand(times_ten_working(s.e, s.significand));
    --k;
  }

  // Step 6: s as the fixed-point number F / 2^44 with F = M * 2^(e_s - 124)
  // below 2^48 (e_s is 129 to 132). The shift is 5 to 8, which the analyser
  // cannot see.
  // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult)
  return {s.significand << (s.e - 124), k};
}

Real6Digits real6_digits(Real6 v) {
  // The twelve digits are the leading twelve of the value in its decade.
  const ScaledValue s = scaled_value(raw_bits(v));
  std::uint64_t rest = leading_digits(s, 12);
  Real6Digits out{};
  for (int i = 11; i >= 0; --i) {
    out.digit[i] = static_cast<std::uint8_t>(rest % 10);
    rest /= 10;
  }
  out.k = s.k;
  return out;
}
