// The twelve-digit decimal string of a value.
#include "real6/real6.h"
#include "real6/real6_internal.h"
#include "real6/real6_scale10_inline.h"
#include "real6/real6_text.h"
#include "real6/real6_text_internal.h"

using namespace real6_internal;

int real6_internal::estimate_decimal_exponent(int e) {
  // An arithmetic shift by 8 is the floor of the division by 256, also below
  // zero.
  const int k = ((e - 128) * 77 + 5) >> 8;
  return k == -39 ? -38 : k;
}

ScaledDigits real6_internal::scaled_digits(Raw v) {
  // Step 1: zero is twelve zeros with k = 0.
  if (is_zero(v)) return {0, 0};

  // Step 2: work on the magnitude.
  const Raw a = v & ~raw_sign_bit;

  // Step 3: the estimated decimal exponent.
  int k = estimate_decimal_exponent(exponent_of(a));

  // Step 4: bring the value to about 0.29 up to below 9.91. -k lies within
  // -38..38 and the result stays far inside the range, so this cannot fail.
  Raw s = scale10_raw(a, -k);

  // Step 5: below 1 the estimate was one too high; after this 1 <= s < 10,
  // and ten times a value below 1 cannot overflow.
  if (exponent_of(s) < 129) {
    s = times_ten_raw(s);
    --k;
  }

  // Step 6: floor(s * 10^11), exactly. s is the fixed-point number
  // F / 2^44 with F = M * 2^(e_s - 124) below 2^48 (e_s is 129 to 132); the
  // product F * 10^11 is exact, and dropping its 44 fraction bits gives the
  // same twelve digits as taking them one at a time from F.
  // The shift is 5 to 8 (e_s is 129 to 132), which the analyser cannot see.
  // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult)
  const std::uint64_t fixed = significand_of(s) << (exponent_of(s) - 124);
  const auto digits =
      static_cast<std::uint64_t>((static_cast<Uint128>(fixed) * ten_to_the_11) >> 44);
  return {digits, k};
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
