// Scaling by a power of ten on Raw values, inline: the token reader and the
// digit string scale every value once, so the multiplication and the division
// by the factor are made here without a call. Each factor carries the
// reciprocal of its significand, which turns the division into one
// multiplication and one check of the remainder.
#ifndef MATRIX_REPORT_REAL6_REAL6_SCALE10_INLINE_H
#define MATRIX_REPORT_REAL6_REAL6_SCALE10_INLINE_H

#include <array>
#include <cstddef>
#include <cstdint>

#include "real6/real6_internal.h"
#include "real6/real6_pow10_table.h"

namespace real6_internal {

// ceil(2^103 / d) for a significand d strictly between 2^39 and 2^40: it
// lies from 2^63 to below 2^64.
constexpr std::uint64_t reciprocal_of(std::uint64_t d) {
  return static_cast<std::uint64_t>(((Uint128{1} << 103) + d - 1) / d);
}

struct Pow10Factor {
  Raw raw;
  std::uint64_t significand;  // of raw, with its hidden bit
  int exponent;               // of raw
  std::uint64_t reciprocal;   // of its significand; 0 for 10^0, never a divisor
};

constexpr std::array<Pow10Factor, 39> make_pow10_factors() {
  std::array<Pow10Factor, 39> factors{};
  for (std::size_t n = 0; n < factors.size(); ++n) {
    const Raw raw = raw_bits(real6_pow10_factors[n]);
    factors[n] = Pow10Factor{raw, significand_of(raw), static_cast<int>(raw & 0xFF),
                             n == 0 ? 0 : reciprocal_of(significand_of(raw))};
  }
  return factors;
}

inline constexpr std::array<Pow10Factor, 39> pow10_factors = make_pow10_factors();

// floor(m * 2^41 / d) for 40-bit significands m and d, d not a power of two,
// with r = ceil(2^103 / d). floor(m * r / 2^62) is that quotient or one
// above it, since m * r / 2^62 exceeds m * 2^41 / d by less than
// m / 2^62 < 2^-22. The remainder m * 2^41 - q * d then lies from -d to
// below d, so its low 64 bits, read as a signed number, tell which.
inline std::uint64_t quotient_42_bits_by_reciprocal(std::uint64_t m, std::uint64_t d,
                                                    std::uint64_t r) {
  const auto q = static_cast<std::uint64_t>((static_cast<Uint128>(m) * r) >> 62);
  const auto remainder = static_cast<std::int64_t>((m << 41) - q * d);
  return remainder < 0 ? q - 1 : q;
}

// Step 3 of a division by 10^n for n from 1 to 38, of a significand m at
// exponent e: the 42 quotient bits go to bits 47 to 6 of the working form;
// a leading quotient bit of 0 takes one doubling and the lower exponent.
// The same bits as div_raw's.
inline Working divide_working(int e, std::uint64_t m, const Pow10Factor& factor) {
  Working x{e - factor.exponent + 129,
            quotient_42_bits_by_reciprocal(m, factor.significand, factor.reciprocal) << 6};
  if ((x.w & working_top) == 0) {
    x.w <<= 1;
    --x.e;
  }
  return x;
}

// The working form of m at exponent e times 10^n, for n from -38 to 38 but
// not 0: a product with the factor for n > 0, a quotient by it for n < 0.
inline Working scale10_working(int e, std::uint64_t m, int n) {
  if (n > 0) {
    const Pow10Factor& factor = pow10_factors[static_cast<std::size_t>(n)];
    return mul_working(e, m, factor.exponent, factor.significand);
  }
  return divide_working(e, m, pow10_factors[static_cast<std::size_t>(-n)]);
}

// A nonzero value given by its sign, exponent e and significand m, times
// 10^n for n from -38 to 38; no_value on an overflow of the product, and a
// quotient below the range is zero. The factor for n = 0 is 1.0, whose
// product is the value itself, so no multiplication is made for it.
inline Raw scale10_parts(bool negative, int e, std::uint64_t m, int n) {
  if (n == 0) return pack(negative, e, m);
  const Working x = scale10_working(e, m, n);
  return round_working(negative, x.e, x.w);
}

// a * 10^n for n from -38 to 38; no_value for n outside that range or on an
// overflow of the product.
inline Raw scale10_raw(Raw a, int n) {
  // Step 1: only n from -38 to 38 has a factor; the caller keeps a. A zero
  // gives the zero of six zero bytes.
  if (n < -38 || n > 38) return no_value;
  if (is_zero(a)) return 0;

  // Step 2: the factor for |n|, already built from the table of 10^(4k) and
  // the rounded tenfold steps. Step 3: multiply or divide, and round.
  return scale10_parts(is_negative(a), exponent_of(a), significand_of(a), n);
}

}  // namespace real6_internal

#endif
