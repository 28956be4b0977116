// Multiplication by ten.
#include "real6/real6.h"
#include "real6/real6_internal.h"

using namespace real6_internal;

Raw real6_internal::times_ten_raw(Raw a) {
  // Step 1: a zero comes back as it was given.
  if (is_zero(a)) return a;

  // Step 2: 10 * M = 1.25 * M * 2^3. The working form M * 2^8 + M * 2^6 holds
  // 1.25 * M with nothing lost; a carry out of bit 47 is halved, again
  // losing nothing, since the low 6 bits are 0.
  const std::uint64_t m = significand_of(a);
  std::uint64_t w = (m << 8) + (m << 6);
  int e = exponent_of(a) + 3;
  if (w >= working_limit) {
    w >>= 1;
    ++e;
  }

  // Step 3: round; the sign bit of the result is always clear.
  return round_working(false, e, w);
}

std::optional<Real6> real6_times_ten(Real6 a) { return to_optional(times_ten_raw(raw_bits(a))); }
