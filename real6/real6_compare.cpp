// Ordering of two six-byte reals.
#include "real6/real6.h"
#include "real6/real6_internal.h"

using namespace real6_internal;

namespace {

// Order of the magnitudes: exponent bytes first; two exponent bytes of 0 are
// equal whatever the other bytes hold; then the 39-bit fractions.
Real6Order compare_magnitudes(Raw a, Raw b) {
  if (exponent_of(a) != exponent_of(b)) {
    return exponent_of(a) < exponent_of(b) ? Real6Order::less : Real6Order::greater;
  }
  if (is_zero(a) || fraction_of(a) == fraction_of(b)) return Real6Order::equal;
  return fraction_of(a) < fraction_of(b) ? Real6Order::less : Real6Order::greater;
}

Real6Order reversed(Real6Order order) { return static_cast<Real6Order>(-static_cast<int>(order)); }

}  // namespace

Real6Order real6_compare(Real6 a, Real6 b) {
  const Raw x = raw_bits(a);
  const Raw y = raw_bits(b);

  // Step 1: the sign bit decides alone when it differs, zeros included.
  if (is_negative(x) != is_negative(y)) {
    return is_negative(x) ? Real6Order::less : Real6Order::greater;
  }

  // Steps 2 and 3: magnitudes, in reverse when both are negative.
  const Real6Order order = compare_magnitudes(x, y);
  return is_negative(x) ? reversed(order) : order;
}
