// Scaling by a power of ten.
#include <array>
#include <cstddef>

#include "real6/real6.h"
#include "real6/real6_internal.h"
#include "real6/real6_pow10_table.h"

using namespace real6_internal;

namespace {

// The factors' significands, ready for division.
constexpr std::array<Divisor, 39> make_pow10_divisors() {
  std::array<Divisor, 39> divisors{};
  for (std::size_t n = 0; n < divisors.size(); ++n) {
    divisors[n] = divisor_of(significand_of(raw_bits(real6_pow10_factors[n])));
  }
  return divisors;
}

constexpr std::array<Divisor, 39> pow10_divisors = make_pow10_divisors();

}  // namespace

Raw real6_internal::scale10_raw(Raw a, int n) {
  // Step 1: only n from -38 to 38 has a factor; the caller keeps a. The
  // factor for n = 0 is 1.0, whose product is a itself (a zero becomes the
  // zero of six zero bytes), so no multiplication is made for it.
  if (n < -38 || n > 38) return no_value;
  if (n == 0) return is_zero(a) ? 0 : a;

  // Step 2: the factor for |n|, already built from the table of 10^(4k) and
  // the rounded tenfold steps.
  const int size = n < 0 ? -n : n;
  const Raw factor = raw_bits(real6_pow10_factors[size]);

  // Step 3: multiply or divide. Only the product can overflow; a quotient
  // below the range is zero.
  return n >= 0 ? mul_raw(a, factor) : div_raw(a, factor, pow10_divisors[size]);
}

std::optional<Real6> real6_scale10(Real6 a, std::int8_t n) {
  return to_optional(scale10_raw(raw_bits(a), n));
}
