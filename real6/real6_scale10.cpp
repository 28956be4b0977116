// Scaling by a power of ten; the steps are scale10_raw's, inline in
// real6_scale10_inline.h for the readers of tokens and the digit string.
#include "real6/real6.h"
#include "real6/real6_internal.h"
#include "real6/real6_scale10_inline.h"

using namespace real6_internal;

std::optional<Real6> real6_scale10(Real6 a, std::int8_t n) {
  return to_optional(scale10_raw(raw_bits(a), n));
}
