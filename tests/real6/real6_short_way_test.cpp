// The short ways of the token reader and of the scaling: the division by a
// factor's reciprocal against the exact quotient at its edges, and the
// reader's short way against its general steps on both sides of every
// bound where one hands over to the other.
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "real6/real6_internal.h"
#include "real6/real6_scale10_inline.h"
#include "real6/real6_text.h"
#include "real6/real6_text_internal.h"
#include "tests/real6/real6_test_support.h"

namespace {

using real6_internal::pow10_factors;
using real6_internal::quotient_42_bits_by_reciprocal;
using real6_internal::significand_of;
using real6_internal::Uint128;

constexpr std::uint64_t lowest_significand = std::uint64_t{1} << 39;
constexpr std::uint64_t highest_significand = (std::uint64_t{1} << 40) - 1;

std::uint64_t exact_quotient(std::uint64_t m, std::uint64_t d) {
  return static_cast<std::uint64_t>((static_cast<Uint128>(m) << 41) / d);
}

// Every factor of 10^1 to 10^38 against the dividends at the ends of the
// significand range, around the divisor itself, and at random.
TEST(Real6ShortWayTest, QuotientByReciprocalIsTheExactQuotient) {
  std::mt19937_64 random(12);
  for (std::size_t n = 1; n < pow10_factors.size(); ++n) {
    const std::uint64_t d = significand_of(pow10_factors[n].raw);
    std::vector<std::uint64_t> dividends = {lowest_significand,
                                            lowest_significand + 1,
                                            highest_significand,
                                            highest_significand - 1,
                                            d - 1,
                                            d,
                                            d + 1};
    for (int i = 0; i < 2000; ++i) {
      dividends.push_back(lowest_significand | (random() & (lowest_significand - 1)));
    }
    for (const std::uint64_t m : dividends) {
      ASSERT_EQ(quotient_42_bits_by_reciprocal(m, d, pow10_factors[n].reciprocal),
                exact_quotient(m, d))
          << "10^" << n << " dividing " << m;
    }
  }
}

// For the exact powers 10^1 to 10^17 the significand is an odd power of
// five times a power of two, so m * 2^41 is a multiple of d exactly when
// m is a multiple of that odd part: the remainder-0 edge, at every n.
TEST(Real6ShortWayTest, QuotientByReciprocalAroundRemainderZero) {
  for (std::size_t n = 1; n <= 17; ++n) {
    const std::uint64_t d = significand_of(pow10_factors[n].raw);
    std::uint64_t odd = d;
    while ((odd & 1) == 0) odd >>= 1;
    const std::uint64_t first = (lowest_significand + odd - 1) / odd * odd;
    for (std::uint64_t m = first; m <= highest_significand && m < first + 4 * odd; m += odd) {
      for (const std::uint64_t around : {m - 1, m, m + 1}) {
        if (around < lowest_significand || around > highest_significand) continue;
        ASSERT_EQ(quotient_42_bits_by_reciprocal(around, d, pow10_factors[n].reciprocal),
                  exact_quotient(around, d))
            << "10^" << n << " dividing " << around;
      }
    }
  }
}

struct TokenCase {
  std::string_view name;
  std::string token;
};

class Real6ShortWayTokenTest : public testing::TestWithParam<TokenCase> {};

void expect_same_reading(std::string_view token) {
  const std::optional<ParsedReal6> short_way = parse_real6(token);
  const std::optional<ParsedReal6> by_steps = real6_internal::parse_real6_by_steps(token);
  ASSERT_EQ(short_way.has_value(), by_steps.has_value()) << token;
  if (!short_way) return;
  EXPECT_EQ(short_way->used, by_steps->used) << token;
  EXPECT_EQ(real6_hex(short_way->value), real6_hex(by_steps->value)) << token;
}

TEST_P(Real6ShortWayTokenTest, GivesWhatTheGeneralStepsGive) {
  expect_same_reading(GetParam().token);
}

// Each bound of the short way with a token on either side of it.
const std::array short_way_bounds = {
    TokenCase{"digits_12", "999999999999"},
    TokenCase{"digits_13", "9999999999999"},
    TokenCase{"digits_12_with_point", "99999.9999999"},
    TokenCase{"digits_13_with_point", "99999.99999999"},
    TokenCase{"leading_zeros_12", "000000000001"},
    TokenCase{"leading_zeros_13", "0000000000001"},
    TokenCase{"fraction_12", "0.00000000001"},
    TokenCase{"fraction_12_negative", "-.999999999999"},
    TokenCase{"t_minus_36", "0.000000000001E-24"},
    TokenCase{"t_minus_37", "0.000000000001E-25"},
    TokenCase{"t_minus_36_by_exponent", "12E-36"},
    TokenCase{"t_minus_37_by_exponent", "12E-37"},
    TokenCase{"t_38", "1E38"},
    TokenCase{"t_39", "1E39"},
    TokenCase{"t_38_overflow", "2E38"},
    TokenCase{"largest_short", "1.70141183460E38"},
    TokenCase{"above_largest_short", "1.70141183461E38"},
    TokenCase{"zero_t_38", "0E38"},
    TokenCase{"zero_t_39", "0E39"},
    TokenCase{"zero_t_minus_36", "0E-36"},
    TokenCase{"zero_t_minus_37", "-0E-37"},
    TokenCase{"exponent_two_digits", "1e05"},
    TokenCase{"exponent_three_digits", "1e005"},
    TokenCase{"exponent_63", "0.000000000001e63"},
    TokenCase{"exponent_64", "0.000000000001e64"},
    TokenCase{"exponent_minus_63", "1e-63"},
    TokenCase{"exponent_minus_64", "1e-64"},
    TokenCase{"exponent_99", "1e99"},
    TokenCase{"exponent_hex", "1e$A"},
    TokenCase{"exponent_plus", "1e+5"},
    TokenCase{"exponent_sign_alone", "1e+"},
    TokenCase{"exponent_letter_alone", "1E"},
    TokenCase{"exponent_then_letter", "1e5A"},
    TokenCase{"exponent_then_point", "1e5.0"},
    TokenCase{"exponent_then_dollar", "1e5$"},
    TokenCase{"sign_alone", "-"},
    TokenCase{"point_alone", "."},
    TokenCase{"minus_zero", "-0"},
    TokenCase{"minus_zero_fraction", "-0.000"},
    TokenCase{"trailing_point", "5."},
    TokenCase{"two_points", "1.5.3"},
    TokenCase{"stops_at_comma", "1,5"},
    TokenCase{"stops_below_zero_digit", "12/5"},
    TokenCase{"stops_above_nine_digit", "12:5"},
    TokenCase{"stops_at_high_byte", "12\2605"},
    TokenCase{"fraction_stops_below_zero_digit", "1.2/5"},
    TokenCase{"fraction_stops_at_high_byte", "1.2\2715"},
    TokenCase{"report_form", "-1.4345780000E+08"},
    TokenCase{"report_form_small", "3.0000000000E-39"},
    TokenCase{"smallest_short", "2.9387358771E-39"},
    TokenCase{"underflow_short", "1E-36"},
};

INSTANTIATE_TEST_SUITE_P(Bounds, Real6ShortWayTokenTest, testing::ValuesIn(short_way_bounds),
                         case_name);

// Random tokens of every shape the short way meets, lengths around its
// bounds included.
TEST(Real6ShortWayTest, RandomTokensGiveWhatTheGeneralStepsGive) {
  std::mt19937_64 random(2026);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const std::string_view alphabet = "0123456789.eE+-$";
  for (int i = 0; i < 200000; ++i) {
    std::string token;
    if (pick(0, 1) == 0) {
      // Free text over the bytes of numbers.
      const int length = pick(1, 20);
      for (int j = 0; j < length; ++j) token += alphabet[static_cast<std::size_t>(pick(0, 15))];
    } else {
      // Sign, digits, point, digits, exponent.
      if (pick(0, 2) == 0) token += pick(0, 1) == 0 ? '-' : '+';
      for (int j = pick(0, 8); j > 0; --j) token += static_cast<char>('0' + pick(0, 9));
      if (pick(0, 1) == 0) token += '.';
      for (int j = pick(0, 8); j > 0; --j) token += static_cast<char>('0' + pick(0, 9));
      if (pick(0, 1) == 0) {
        token += pick(0, 1) == 0 ? 'E' : 'e';
        if (pick(0, 1) == 0) token += pick(0, 1) == 0 ? '-' : '+';
        for (int j = pick(0, 3); j > 0; --j) token += static_cast<char>('0' + pick(0, 9));
      }
    }
    expect_same_reading(token);
    if (testing::Test::HasFailure()) return;
  }
}

}  // namespace
