// The powers of ten: the table of 10^(4k), the 39 factors built from it, and
// how far each factor lies from the nearest value.
#include <array>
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

// All factors but three are the nearest value; those up to 10^17 are exact.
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
    // Exact: 5^n, the odd part of 10^n, fits in the 40-bit significand.
    const bool exact = wide_bit_width(power >> n) <= 40;
    EXPECT_EQ(exact, n <= 17);
  }
}

}  // namespace
