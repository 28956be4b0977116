// Multiplication of two six-byte reals; the steps are mul_raw's, inline in
// real6_internal.h for the scaling by powers of ten.
#include "real6/real6.h"
#include "real6/real6_internal.h"

using namespace real6_internal;

std::optional<Real6> real6_mul(Real6 a, Real6 b) {
  return to_optional(mul_raw(raw_bits(a), raw_bits(b)));
}
