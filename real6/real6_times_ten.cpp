// Multiplication by ten; the steps are times_ten_raw's in real6_internal.h,
// which the token reader also takes.
#include "real6/real6.h"
#include "real6/real6_internal.h"

using namespace real6_internal;

std::optional<Real6> real6_times_ten(Real6 a) { return to_optional(times_ten_raw(raw_bits(a))); }
