// Inner steps of the decimal text, shared by the digit string, the cut and
// the exponent form; a test holds the decimal exponent guess against its
// table of values. The steps that the exponent form takes for every value
// printed are inline here, so that it makes them without a call.
#ifndef MATRIX_REPORT_REAL6_REAL6_TEXT_INTERNAL_H
#define MATRIX_REPORT_REAL6_REAL6_TEXT_INTERNAL_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "real6/real6_internal.h"
#include "real6/real6_scale10_inline.h"
#include "real6/real6_text.h"

namespace real6_internal {

// The twelve digits D1..D12 read as one integer (10^11 to 10^12 - 1, or 0
// for zero) and the decimal exponent k.
struct ScaledDigits {
  std::uint64_t digits;
  int k;
};

// 10^0 to 10^12, to compare with and to multiply by; a division by one of
// them goes through divide_by_power_of_ten, whose constant divisors the
// compiler turns into multiplications.
inline constexpr std::array<std::uint64_t, 13> powers_of_ten = [] {
  std::array<std::uint64_t, 13> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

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

// The steps of the digit string up to its digits. Never fails.
inline ScaledValue scaled_value(Raw v) {
  // Step 1: zero is twelve zeros with k = 0.
  if (is_zero(v)) return {0, 0};

  // Step 2: work on the magnitude, its exponent and significand.
  // Step 3: the estimated decimal exponent.
  int k = estimate_decimal_exponent(exponent_of(v));

  // Step 4: bring the value to about 0.29 up to below 9.91: its product
  // with 10^-k, rounded. -k lies within -38..38 and the result stays far
  // inside the range, so this cannot fail, and its exponent needs no check.
  Rounded s{exponent_of(v), significand_of(v)};
  if (k != 0) s = round_significand(scale10_working(s.e, s.significand, -k));

  // Step 5: below 1 the estimate was one too high; after this 1 <= s < 10,
  // and ten times a value below 1 cannot overflow.
  if (s.e < 129) {
    s = round_significand(times_ten_working(s.e, s.significand));
    --k;
  }

  // Step 6: s as the fixed-point number F / 2^44 with F = M * 2^(e_s - 124)
  // below 2^48 (e_s is 129 to 132). The shift is 5 to 8, which the analyser
  // cannot see.
  // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult)
  return {s.significand << (s.e - 124), k};
}

// The first digits of s, D1..Dj, as one integer for j from 1 to 12:
// floor(F * 10^(j - 1) / 2^44), exactly. The product is exact, and dropping
// its 44 fraction bits gives the same digits as taking them one at a time
// from F.
inline std::uint64_t leading_digits(ScaledValue s, int j) {
  const Uint128 product =
      static_cast<Uint128>(s.fixed) * powers_of_ten[static_cast<std::size_t>(j - 1)];
  return static_cast<std::uint64_t>(product >> 44);
}

// The digit string of |v|. Never fails.
ScaledDigits scaled_digits(Raw v);

// The kept digits D1..Dn of a cut, read as one integer, and the decimal
// exponent k after the cut.
struct KeptDigits {
  std::uint64_t digits;
  int k;
};

// The second step of a cut to n places, from D1..D(n+1) read as one integer:
// its last digit is the first one not kept. A first dropped digit of 5 or
// more adds one to the kept digits, which adding 5 before dropping it does
// in one step; a carry past D1 (all of them 9) leaves 1 and zeros, one
// decade up.
inline KeptDigits round_at_first_dropped(std::uint64_t with_first_dropped, int k, int n) {
  KeptDigits kept{(with_first_dropped + 5) / 10, k};
  if (kept.digits == powers_of_ten[static_cast<std::size_t>(n)]) {
    kept.digits /= 10;
    ++kept.k;
  }
  return kept;
}

// The digits cut to n places, n from 2 to 11. Never fails.
KeptDigits cut_scaled_digits(ScaledDigits d, int n);

// The same cut made from the value brought into its decade, without the
// twelve digits: D1..D(n+1) are the leading n + 1 digits of s.
inline KeptDigits cut_scaled_value(ScaledValue s, int n) {
  return round_at_first_dropped(leading_digits(s, n + 1), s.k, n);
}

// value / 10^j for j from 0 to 12.
std::uint64_t divide_by_power_of_ten(std::uint64_t value, int j);

// parse_real6 by the general steps alone, digit by digit with the rounded
// operations; parse_real6 hands it every token that its short way does not
// take, and a test and the fuzz target hold the two against each other.
std::optional<ParsedReal6> parse_real6_by_steps(std::string_view text);

}  // namespace real6_internal

#endif
