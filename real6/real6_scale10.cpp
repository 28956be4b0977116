// Scaling by a power of ten: a product with the factor of 10^n, or a
// quotient by the factor of 10^-n, from the table of ready-made factors.
#include <array>
#include <cstddef>

#include "real6/real6.h"
#include "real6/real6_internal.h"
#include "real6/real6_pow10_table.h"

using namespace real6_internal;

namespace {

// The factors as Raw values, converted once when the program is compiled.
constexpr std::array<Raw, 39> factors = [] {
  std::array<Raw, 39> raw{};
  for (std::size_t n = 0; n < raw.size(); ++n) raw[n] = raw_bits(real6_pow10_factors[n]);
  return raw;
}();

}  // namespace

Working real6_internal::scale10_working(int e, std::uint64_t m, int n) {
  const Raw factor = factors[static_cast<std::size_t>(n < 0 ? -n : n)];
  if (n > 0) return mul_working(e, m, exponent_of(factor), significand_of(factor));
  return div_working(e, m, exponent_of(factor), significand_of(factor));
}

Raw real6_internal::scale10_raw(Raw a, int n) {
  // Step 1: only n from -38 to 38 has a factor; the caller keeps a. A zero
  // gives the zero of six zero bytes, and 10^0 leaves the value as it is.
  if (n < -38 || n > 38) return no_value;
  if (is_zero(a)) return 0;
  if (n == 0) return a;

  // Step 2: the factor for |n|, read from the table of ready-made factors.
  // Step 3: multiply or divide, and round.
  const Working x = scale10_working(exponent_of(a), significand_of(a), n);
  return round_working(is_negative(a), x.e, x.w);
}

std::optional<Real6> real6_scale10(Real6 a, std::int8_t n) {
  return to_optional(scale10_raw(raw_bits(a), n));
}
