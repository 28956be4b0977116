// The hand-over from the library's Raw values to the public results.
#include "real6/real6_internal.h"

std::optional<Real6> real6_internal::to_optional(Raw raw) {
  return raw == no_value ? std::optional<Real6>() : std::optional<Real6>(from_raw_bits(raw));
}
