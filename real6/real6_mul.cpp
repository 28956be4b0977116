// Multiplication of two six-byte reals.
#include "real6/real6.h"
#include "real6/real6_internal.h"

using namespace real6_internal;

Raw real6_internal::mul_raw(Raw a, Raw b) {
  // Step 1: a zero operand gives six zero bytes.
  if (is_zero(a) || is_zero(b)) return 0;

  // Step 2: the sign is the exclusive or of the sign bits.
  const bool negative = is_negative(a) != is_negative(b);

  // Step 3: the working form of the product.
  const Working x =
      mul_working(exponent_of(a), significand_of(a), exponent_of(b), significand_of(b));

  // Step 4: round; below exponent 1 is zero, above 255 an overflow.
  return round_working(negative, x.e, x.w);
}

std::optional<Real6> real6_mul(Real6 a, Real6 b) {
  return to_optional(mul_raw(raw_bits(a), raw_bits(b)));
}
