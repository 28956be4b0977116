// Cutting the digits of a value to n significant places.
#include <cstddef>

#include "real6/real6_text_internal.h"

using namespace real6_internal;

KeptDigits real6_internal::cut_scaled_value(ScaledValue s, int n) {
  // Step 1: D1..D(n+1), the leading n + 1 digits of s, as one integer; its
  // last digit is the first one not kept.
  const std::uint64_t with_first_dropped = leading_digits(s, n + 1);

  // Step 2: a first dropped digit of 5 or more adds one to the kept digits,
  // which adding 5 before dropping it does in one step.
  KeptDigits kept{(with_first_dropped + 5) / 10, s.k};

  // Step 3: a carry past D1 (all of them 9) leaves 1 and zeros, one decade
  // up.
  if (kept.digits == powers_of_ten[static_cast<std::size_t>(n)]) {
    kept.digits /= 10;
    ++kept.k;
  }
  return kept;
}
