// Multiplication of two six-byte reals.
#include "real6/real6.h"
#include "real6/real6_internal.h"

using namespace real6_internal;

Raw real6_internal::mul_raw(Raw a, Raw b) {
  // Step 1: a zero operand gives six zero bytes.
  if (is_zero(a) || is_zero(b)) return 0;

  // Step 2: the sign is the exclusive or of the sign bits.
  const bool negative = is_negative(a) != is_negative(b);

  // Step 3: the exact product lies from 2^78 to below 2^80. Its top 48 bits
  // form the normalised working form; the bits below them lie under the
  // guard bits and cannot change the rounding.
  const Uint128 product = static_cast<Uint128>(significand_of(a)) * significand_of(b);
  const bool top_bit_79 = (product >> 79) != 0;
  const auto w = static_cast<std::uint64_t>(product >> (top_bit_79 ? 32 : 31));
  const int e = exponent_of(a) + exponent_of(b) - (top_bit_79 ? 128 : 129);

  // Step 4: round; below exponent 1 is zero, above 255 an overflow.
  return round_working(negative, e, w);
}

std::optional<Real6> real6_mul(Real6 a, Real6 b) {
  return to_optional(mul_raw(raw_bits(a), raw_bits(b)));
}
