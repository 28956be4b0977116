// Addition of two six-byte reals.
#include <bit>

#include "real6/real6.h"
#include "real6/real6_internal.h"

using namespace real6_internal;

Raw real6_internal::add_raw(Raw a, Raw b) {
  // Step 1: a zero operand hands the other one back, all six bytes as given.
  if (is_zero(b)) return a;
  if (is_zero(a)) return b;

  // Step 2: y is the operand with the larger exponent, x the other; on equal
  // exponents x is a and y is b, which keeps the result independent of order.
  const bool b_is_y = exponent_of(a) <= exponent_of(b);
  const Raw x = b_is_y ? a : b;
  const Raw y = b_is_y ? b : a;
  const int shift = exponent_of(y) - exponent_of(x);

  // Step 3: x lies wholly below half a unit of y.
  if (shift >= 41) return y;

  // Step 4: align x; bits shifted below the guard bits are dropped here and
  // leave no trace.
  const std::uint64_t big = significand_of(y) << guard_bits;
  const std::uint64_t small = (significand_of(x) << guard_bits) >> shift;
  int e = exponent_of(y);
  std::uint64_t w = 0;
  bool negative = is_negative(y);

  if (is_negative(x) == is_negative(y)) {
    // Step 5: equal signs; a carry out of bit 47 halves w, losing its lowest bit.
    w = big + small;
    if (w >= working_limit) {
      w >>= 1;
      ++e;
      if (e > max_exponent) return no_value;
    }
  } else {
    // Step 6: opposite signs; x can be the larger only on equal exponents.
    if (small <= big) {
      w = big - small;
    } else {
      w = small - big;
      negative = is_negative(x);
    }
    if (w == 0) return 0;  // x + (-x) is +0
    // Doubling until bit 47 is set; the exponent reaching 0 means underflow.
    const int doublings = std::countl_zero(w) - 16;
    if (e - doublings <= 0) return 0;
    w <<= doublings;
    e -= doublings;
  }

  // Steps 7 and 8: round and pack.
  return round_working(negative, e, w);
}

std::optional<Real6> real6_add(Real6 a, Real6 b) {
  return to_optional(add_raw(raw_bits(a), raw_bits(b)));
}
