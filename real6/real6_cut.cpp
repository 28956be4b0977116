// Cutting the digit string to n significant places.
#include <algorithm>

#include "real6/real6_text.h"
#include "real6/real6_text_internal.h"

using namespace real6_internal;

std::uint64_t real6_internal::divide_by_power_of_ten(std::uint64_t value, int j) {
  // One constant divisor per case: the compiler turns each into a
  // multiplication, where a divisor looked up in a table would take a
  // hardware division.
  switch (j) {
    case 0:
      return value;
    case 1:
      return value / 10;
    case 2:
      return value / 100;
    case 3:
      return value / 1000;
    case 4:
      return value / 10000;
    case 5:
      return value / 100000;
    case 6:
      return value / 1000000;
    case 7:
      return value / 10000000;
    case 8:
      return value / 100000000;
    case 9:
      return value / 1000000000;
    case 10:
      return value / 10000000000;
    case 11:
      return value / 100000000000;
    default:
      return value / 1000000000000;
  }
}

KeptDigits real6_internal::cut_scaled_digits(ScaledDigits d, int n) {
  // Step 1: D1..D(n+1) as one integer. D(n+1) to D12 become 0.
  // Step 2: round at D(n+1).
  return round_at_first_dropped(divide_by_power_of_ten(d.digits, 11 - n), d.k, n);
}

Real6Digits real6_cut_digits(Real6Digits digits, int n) {
  n = std::clamp(n, fewest_digits, most_digits);
  ScaledDigits scaled{0, digits.k};
  for (std::uint8_t digit : digits.digit) scaled.digits = scaled.digits * 10 + digit;
  KeptDigits kept = cut_scaled_digits(scaled, n);
  for (int i = 11; i >= 0; --i) {
    if (i >= n) {
      digits.digit[i] = 0;
    } else {
      digits.digit[i] = static_cast<std::uint8_t>(kept.digits % 10);
      kept.digits /= 10;
    }
  }
  digits.k = kept.k;
  return digits;
}
