// Inner steps of the decimal text, shared by the digit string, the cut and
// the exponent form; a test holds the decimal exponent guess against its
// table of values.
#ifndef MATRIX_REPORT_REAL6_REAL6_TEXT_INTERNAL_H
#define MATRIX_REPORT_REAL6_REAL6_TEXT_INTERNAL_H

#include <array>
#include <cstddef>
#include <cstdint>

#include "real6/real6_internal.h"

namespace real6_internal {

// 10^0 to 10^12 (real6_powers_of_ten.cpp). One definition for the whole
// program: a copy in each file that includes this one would be a table per
// file that the link must fold into one.
extern const std::array<std::uint64_t, 13> powers_of_ten;

// The exponent form shows from 2 to 11 significant digits.
constexpr int fewest_digits = 2;
constexpr int most_digits = 11;

// First guess of the decimal exponent for an exponent byte e from 1 to 255:
// floor(((e - 128) * 77 + 5) / 256), 77/256 being close to log10(2), with
// -39 (e = 1 alone) raised to -38 so that the scaling factor exists.
inline int estimate_decimal_exponent(int e) {
  // An arithmetic shift by 8 is the floor of the division by 256, also below
  // zero.
  const int k = ((e - 128) * 77 + 5) >> 8;
  return k == -39 ? -38 : k;
}

// |v| brought into one decade: |v| = s * 10^k with s the fixed-point number
// fixed / 2^44 from 1 to below 10, or fixed = 0 and k = 0 for zero.
struct ScaledValue {
  std::uint64_t fixed;
  int k;
};

// The steps of the digit string up to its digits (real6_digits.cpp). Never
// fails.
ScaledValue scaled_value(Raw v);

// The first digits of s, D1..Dj, as one integer for j from 1 to 12:
// floor(F * 10^(j - 1) / 2^44), exactly. The product is exact, and dropping
// its 44 fraction bits gives the same digits as taking them one at a time
// from F.
inline std::uint64_t leading_digits(ScaledValue s, int j) {
  return product_shifted(s.fixed, powers_of_ten[static_cast<std::size_t>(j - 1)], 44);
}

// The kept digits D1..Dn of a cut, read as one integer, and the decimal
// exponent k after the cut.
struct KeptDigits {
  std::uint64_t digits;
  int k;
};

// The digits of s cut to n places, n from 2 to 11 (real6_cut.cpp). Never
// fails.
KeptDigits cut_scaled_value(ScaledValue s, int n);

}  // namespace real6_internal

#endif
