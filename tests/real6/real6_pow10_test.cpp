// The powers of ten: the table of 10^(4k), the 39 factors built from it, and
// how far each factor lies from the nearest value.
#include <array>
#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "real6/real6.h"
#include "real6/real6_pow10_table.h"
#include "tests/real6/real6_test_support.h"

namespace {

Wide power_of_ten(int n) {
  Wide p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

constexpr std::array<std::string_view, 10> steps_bytes = {
    "81 00 00 00 00 00", "8E 00 00 00 40 1C", "9B 00 00 20 BC 3E", "A8 00 10 A5 D4 68",
    "B6 04 BF C9 1B 0E", "C3 AC C5 EB 78 2D", "D0 CD CE 1B C2 53", "DE F9 78 39 3F 01",
    "EB 2B A8 AD C5 1D", "F8 C9 7B CE 97 40",
};

TEST(Real6Pow10Test, StepsAreTheNearestValuesToTenToTheFourK) {
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(real6_hex(real6_pow10_steps[k]), steps_bytes[k]);
    EXPECT_EQ(real6_outcome(real6_nearest(false, power_of_ten(4 * k), 168)), steps_bytes[k]);
  }
}

TEST(Real6Pow10Test, FactorsAreTheStepsTimesTenInRoundedSteps) {
  for (int n = 0; n <= 38; ++n) {
    SCOPED_TRACE(n);
    std::optional<Real6> factor = real6_pow10_steps[n / 4];
    for (int i = 0; i < n % 4; ++i) factor = real6_times_ten(*factor);
    EXPECT_EQ(real6_outcome(factor), real6_hex(real6_pow10_factors[n]));
    EXPECT_EQ(
        real6_outcome(real6_scale10(real6_bytes("81 00 00 00 00 00"), static_cast<std::int8_t>(n))),
        real6_hex(real6_pow10_factors[n]));
  }
}

// All factors but three are the nearest value.
TEST(Real6Pow10Test, FactorsMissTheNearestValueOnlyAt22_30And35) {
  struct Miss {
    int n;
    std::string_view factor;
  };
  constexpr std::array<Miss, 3> misses = {
      Miss{22, "CA 6E 32 78 86 07"},
      Miss{30, "E4 05 CD C9 F2 49"},
      Miss{35, "F5 3B 96 0B 13 1A"},
  };
  constexpr std::array<std::string_view, 3> nearest_at_misses = {
      "CA 6F 32 78 86 07",
      "E4 04 CD C9 F2 49",
      "F5 3A 96 0B 13 1A",
  };
  for (int n = 0; n <= 38; ++n) {
    SCOPED_TRACE(n);
    const Wide power = power_of_ten(n);
    const std::string nearest = real6_outcome(real6_nearest(false, power, 168));
    const std::string factor = real6_hex(real6_pow10_factors[n]);
    int miss = -1;
    for (int i = 0; i < 3; ++i) {
      if (misses[i].n == n) miss = i;
    }
    if (miss >= 0) {
      EXPECT_EQ(factor, misses[miss].factor);
      EXPECT_EQ(nearest, nearest_at_misses[miss]);
    } else {
      EXPECT_EQ(factor, nearest);
    }
  }
}

// The whole number a positive value stands for, or nothing when it has a
// fraction: the 40-bit significand (hidden bit set) times 2^(exponent - 168).
std::optional<Wide> whole_value(Real6 r) {
  if (r.bytes[0] == 0 || (r.bytes[5] & 0x80) != 0) return std::nullopt;
  Wide significand = 0;
  for (int i = 1; i <= 5; ++i) significand |= Wide{r.bytes[i]} << (8 * (i - 1));
  significand |= Wide{1} << 39;
  const int shift = r.bytes[0] - 168;
  if (shift >= 0) return significand << shift;
  if ((significand & ((Wide{1} << -shift) - 1)) != 0) return std::nullopt;
  return significand >> -shift;
}

// Below 10^18 the odd part of 10^n fits in 40 bits: there the table's entries
// are the powers themselves, not approximations.
TEST(Real6Pow10Test, EntriesUpToTenToTheSeventeenAreExact) {
  for (int n = 0; n <= 17; ++n) {
    SCOPED_TRACE(n);
    const std::optional<Wide> factor = whole_value(real6_pow10_factors[n]);
    ASSERT_TRUE(factor.has_value()) << real6_hex(real6_pow10_factors[n]);
    EXPECT_TRUE(*factor == power_of_ten(n));
    if (n % 4 == 0) {
      const std::optional<Wide> step = whole_value(real6_pow10_steps[n / 4]);
      ASSERT_TRUE(step.has_value()) << real6_hex(real6_pow10_steps[n / 4]);
      EXPECT_TRUE(*step == power_of_ten(n));
    }
  }
}

}  // namespace
