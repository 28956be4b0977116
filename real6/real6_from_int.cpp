// Exact conversion of a 32-bit integer.
#include "real6/real6.h"
#include "real6/real6_internal.h"

using namespace real6_internal;

Real6 real6_from_int(std::int32_t n) {
  // The magnitude as an unsigned 32-bit number, 2^31 for -2^31; shifted up
  // to the hidden bit, every such integer is exact.
  const bool negative = n < 0;
  const std::uint32_t magnitude =
      negative ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
  return from_raw_bits(exact_from_integer(negative, magnitude));
}
