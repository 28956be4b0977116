// Multiplication by ten; the steps are times_ten_raw's, inline in
// real6_internal.h for the token reader's general steps.
#include "real6/real6.h"
#include "real6/real6_internal.h"

using namespace real6_internal;

std::optional<Real6> real6_times_ten(Real6 a) { return to_optional(times_ten_raw(raw_bits(a))); }
