// The arithmetic held against exact results: for many random operands the
// exact product, quotient, tenfold value and sum are formed with wide
// integers and rounded to 40 bits (ties away from zero) in test code, and
// must equal the operations' bytes, overflow and underflow included.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>

#include <gtest/gtest.h>

#include "real6/real6.h"
#include "real6/real6_pow10_table.h"
#include "tests/real6/real6_test_support.h"

namespace {

constexpr int cases_per_operation = 200000;
constexpr std::uint64_t hidden = std::uint64_t{1} << 39;

struct Operand {
  bool negative;
  int exponent;
  std::uint64_t significand;  // hidden bit included
  Real6 value() const { return real6_from_parts(negative, exponent, significand); }
};

class OperandSource {
 public:
  // A significand of one of four shapes: random bits, a few bits (ties and
  // exact cases), all ones (carries), or the power of two alone.
  std::uint64_t significand() {
    switch (pick(0, 7)) {
      case 0:
        return hidden;
      case 1:
        return 2 * hidden - 1;
      case 2:
      case 3: {
        std::uint64_t s = hidden;
        for (int bits = pick(1, 4); bits > 0; --bits) s |= std::uint64_t{1} << pick(0, 38);
        return s;
      }
      default:
        return hidden | (random_() & (hidden - 1));
    }
  }

  Operand operand(int exponent) { return {pick(0, 1) == 1, exponent, significand()}; }

  // An exponent near one end of the range half of the time, else anywhere.
  int exponent() {
    switch (pick(0, 3)) {
      case 0:
        return pick(1, 4);
      case 1:
        return pick(252, 255);
      default:
        return pick(1, 255);
    }
  }

  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

 private:
  std::mt19937_64 random_{20240611};
};

// An exponent that puts target near the other operand's, kept in 1..255.
int clamp_exponent(int e) { return e < 1 ? 1 : (e > 255 ? 255 : e); }

// a / b for b given by its sign, exponent and significand: the shift s that
// gives the ratio M_a * 2^s / M_b 40 integer bits, then that ratio rounded
// half up, floor((2 * M_a * 2^s + M_b) / (2 * M_b)).
std::optional<Real6> exact_quotient(const Operand& a, bool b_negative, int b_exponent,
                                    std::uint64_t b_significand) {
  int s = 38;
  while ((static_cast<Wide>(a.significand) << s) / b_significand < hidden) ++s;
  const Wide doubled = static_cast<Wide>(a.significand) << (s + 1);
  const Wide rounded = (doubled + b_significand) / (2 * static_cast<Wide>(b_significand));
  return real6_nearest(a.negative != b_negative, rounded, a.exponent - b_exponent + 168 - s);
}

TEST(Real6ExactTest, ProductIsTheExactProductRounded) {
  OperandSource source;
  for (int i = 0; i < cases_per_operation; ++i) {
    const Operand a = source.operand(source.pick(1, 255));
    // Result exponents e_a + e_b - 129 or - 128 around 0, around 255, or anywhere.
    const int target = source.exponent();
    Operand b = source.operand(clamp_exponent(target - a.exponent + 129 + source.pick(-1, 1)));
    if (i % 8 == 0) {
      // A product just at or below the point where rounding carries into the
      // next power of two: P >= 2^79 - 2^38 with P below 2^79.
      const Wide threshold = (Wide{1} << 79) - (Wide{1} << 38);
      b.significand = static_cast<std::uint64_t>((threshold + a.significand - 1) / a.significand);
      b.significand -= static_cast<std::uint64_t>(source.pick(0, 1));
      if (b.significand < hidden || b.significand >= 2 * hidden) continue;
    }
    const Wide product = static_cast<Wide>(a.significand) * b.significand;
    const auto expected =
        real6_nearest(a.negative != b.negative, product, a.exponent + b.exponent - 168);
    const auto product_bytes = real6_mul(a.value(), b.value());
    ASSERT_TRUE(same_outcome(product_bytes, expected))
        << real6_hex(a.value()) << " * " << real6_hex(b.value()) << " gave "
        << real6_outcome(product_bytes) << " instead of " << real6_outcome(expected);
  }
}

TEST(Real6ExactTest, QuotientIsTheExactQuotientRounded) {
  OperandSource source;
  for (int i = 0; i < cases_per_operation; ++i) {
    const Operand a = source.operand(source.pick(1, 255));
    const int target = source.exponent();
    const Operand b =
        source.operand(clamp_exponent(a.exponent - target + 129 + source.pick(-1, 1)));
    const auto expected = exact_quotient(a, b.negative, b.exponent, b.significand);
    const auto quotient = real6_div(a.value(), b.value());
    ASSERT_TRUE(same_outcome(quotient, expected))
        << real6_hex(a.value()) << " / " << real6_hex(b.value()) << " gave "
        << real6_outcome(quotient) << " instead of " << real6_outcome(expected);
  }
}

TEST(Real6ExactTest, TenfoldIsTheExactTenfoldRounded) {
  OperandSource source;
  for (int i = 0; i < cases_per_operation; ++i) {
    const Operand a = source.operand(source.exponent());
    const Wide tenfold = static_cast<Wide>(a.significand) * 10;
    const auto expected = real6_nearest(false, tenfold, a.exponent);
    const auto ten_times = real6_times_ten(a.value());
    ASSERT_TRUE(same_outcome(ten_times, expected))
        << "10 * " << real6_hex(a.value()) << " gave " << real6_outcome(ten_times) << " instead of "
        << real6_outcome(expected);
  }
}

// Exact sum rounded where it must be: equal signs at any exponent
// difference, opposite signs at a difference of 8 or less. Every pair also
// gives the same bytes in both orders.
TEST(Real6ExactTest, SumIsTheExactSumRoundedWhereNoBitIsDropped) {
  OperandSource source;
  for (int i = 0; i < 2 * cases_per_operation; ++i) {
    const bool opposite = i % 2 == 1;
    const int difference = opposite ? source.pick(0, 8) : source.pick(0, 60);
    const Operand y = source.operand(std::max(1 + difference, source.exponent()));
    Operand x = source.operand(y.exponent - difference);
    x.negative = opposite ? !y.negative : y.negative;

    // The exact sum in units of x's last place.
    const Wide y_units = static_cast<Wide>(y.significand) << difference;
    std::optional<Real6> expected;
    if (!opposite) {
      expected = real6_nearest(y.negative, y_units + x.significand, x.exponent);
    } else if (y_units >= x.significand) {
      expected = real6_nearest(y.negative, y_units - x.significand, x.exponent);
    } else {
      expected = real6_nearest(x.negative, x.significand - y_units, x.exponent);
    }
    const std::optional<Real6> sum = real6_add(x.value(), y.value());
    ASSERT_TRUE(same_outcome(sum, expected))
        << real6_hex(x.value()) << " + " << real6_hex(y.value()) << " gave " << real6_outcome(sum)
        << " instead of " << real6_outcome(expected);
    ASSERT_TRUE(same_outcome(real6_add(y.value(), x.value()), sum)) << "order changed the sum";
  }
}

// Where bits are dropped the result is never below the nearest value in
// magnitude and at most one unit in the last place above it.
TEST(Real6ExactTest, SumWithDroppedBitsIsAtMostOneUnitAboveTheNearest) {
  // Magnitudes in order as one integer: exponent byte, then the fraction.
  const auto magnitude_key = [](Real6 r) {
    std::uint64_t field = 0;
    for (int i = 5; i >= 1; --i) field = (field << 8) | r.bytes[i];
    return (std::uint64_t{r.bytes[0]} << 39) | (field & (hidden - 1));
  };
  OperandSource source;
  for (int i = 0; i < cases_per_operation; ++i) {
    const int difference = source.pick(9, 40);
    const Operand y = source.operand(source.pick(1 + difference, 255));
    Operand x = source.operand(y.exponent - difference);
    x.negative = !y.negative;
    const Wide y_units = static_cast<Wide>(y.significand) << difference;
    const auto nearest = real6_nearest(y.negative, y_units - x.significand, x.exponent);
    const auto sum = real6_add(x.value(), y.value());
    ASSERT_TRUE(nearest.has_value() && sum.has_value());
    const std::uint64_t above = magnitude_key(*sum) - magnitude_key(*nearest);
    ASSERT_TRUE(above == 0 || above == 1) << real6_hex(x.value()) << " + " << real6_hex(y.value());
    ASSERT_TRUE(same_outcome(real6_add(y.value(), x.value()), sum)) << "order changed the sum";
  }
}

// Scaling down divides by the factor of 10^n; it must give the bytes of the
// exact quotient by that factor rounded, like any division, for every n.
TEST(Real6ExactTest, ScalingDownIsTheExactQuotientByTheFactor) {
  OperandSource source;
  for (int i = 0; i < cases_per_operation; ++i) {
    const Operand a = source.operand(source.exponent());
    const int n = source.pick(1, 38);
    const Real6 factor = real6_pow10_factors[n];
    std::uint64_t fraction = factor.bytes[5] & 0x7Fu;
    for (int byte = 4; byte >= 1; --byte) fraction = (fraction << 8) | factor.bytes[byte];
    const auto expected = exact_quotient(a, false, factor.bytes[0], hidden | fraction);
    const auto scaled = real6_scale10(a.value(), static_cast<std::int8_t>(-n));
    ASSERT_TRUE(same_outcome(scaled, expected))
        << real6_hex(a.value()) << " scaled by 10^-" << n << " gave " << real6_outcome(scaled)
        << " instead of " << real6_outcome(expected);
  }
}

}  // namespace
