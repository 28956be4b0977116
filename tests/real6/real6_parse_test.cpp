// Reading real tokens: the valid and invalid tokens, the exponent limits and
// the range, each limit with an in-range value on both sides, the exact
// gathering of the mantissa's digits, and the round trip through the
// 11-digit text.
#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "real6/real6.h"
#include "real6/real6_text.h"
#include "tests/real6/real6_test_support.h"

namespace {

using real6_test::PrintTo;

constexpr std::string_view zero = "00 00 00 00 00 00";
constexpr std::string_view one = "81 00 00 00 00 00";
constexpr std::string_view five = "83 00 00 00 00 20";
constexpr std::string_view hundred_thousand = "91 00 00 00 50 43";
constexpr std::string_view ten_to_the_ten = "A2 00 00 F9 02 15";
constexpr std::string_view ten_to_the_38 = "FF B5 50 99 76 16";

// ---------------------------------------------------------------------------
// Valid tokens
// ---------------------------------------------------------------------------

struct ValidCase {
  std::string_view name;
  std::string token;
  std::string_view bytes;
};

class Real6ParseValidTest : public testing::TestWithParam<ValidCase> {};

TEST_P(Real6ParseValidTest, UsesTheWholeTokenAndGivesTheBytes) {
  const ValidCase& c = GetParam();
  const auto parsed = parse_real6(c.token);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->used, c.token.size());
  EXPECT_EQ(real6_hex(parsed->value), c.bytes);
}

const std::array valid_cases = {
    ValidCase{"plus_five", "+5", five},
    ValidCase{"minus_zero", "-0", zero},
    ValidCase{"zero_point_zero", "0.0", zero},
    ValidCase{"minus_zero_point_zero", "-0.0", zero},
    ValidCase{"double_zeros", "00.00", zero},
    ValidCase{"one_point", "1.", one},
    ValidCase{"point_five", ".5", "80 00 00 00 00 00"},
    ValidCase{"minus_point_five", "-.5", "80 00 00 00 00 80"},
    ValidCase{"five_point", "5.", five},
    ValidCase{"one_point_e5", "1.e5", hundred_thousand},
    ValidCase{"one_point_upper_e5", "1.E5", hundred_thousand},
    ValidCase{"e_plus_5", "1E+5", hundred_thousand},
    ValidCase{"e_plus_05", "1e+05", hundred_thousand},
    ValidCase{"e_minus_0", "1E-0", one},
    ValidCase{"e0", "1e0", one},
    ValidCase{"exponent_leading_zeros", "1e00000000000000000005", hundred_thousand},
    ValidCase{"hex_upper", "1e$A", ten_to_the_ten},
    ValidCase{"hex_lower", "1e$a", ten_to_the_ten},
    ValidCase{"hex_negative", "1E-$A", "5F BE CE FE E6 5B"},
    ValidCase{"hex_all_ones_is_minus_one", "1e$FFFFFFFF", "7D CD CC CC CC 4C"},
    ValidCase{"point_alone", ".", zero},
    ValidCase{"minus_point", "-.", zero},
    ValidCase{"point_e5", ".e5", zero},
    ValidCase{"plus_point_e5", "+.e5", zero},
    ValidCase{"e_minus_63_underflows", "1E-63", zero},
    ValidCase{"zero_e38", "0E38", zero},
    ValidCase{"tenth_e39", "0.1E39", ten_to_the_38},
    ValidCase{"t_minus_74", "0.00000000001E-63", zero},
    ValidCase{"e38", "1E38", ten_to_the_38},
    ValidCase{"r1_7e38", "1.7E38", "FF 67 3C 9E C9 7F"},
    ValidCase{"nines_38", std::string(38, '9'), "FF B6 50 99 76 16"},
    ValidCase{"one_point_38_zeros", "1." + std::string(38, '0'), "81 01 00 00 00 00"},
    ValidCase{"largest_by_digits", "170141183460" + std::string(27, '0'), "FF FF FF FF FF 7F"},
    ValidCase{"largest_in_exponent_form", "1.7014118346E38", "FF FE FF FF FF 7F"},
    ValidCase{"smallest_in_text", "2.9387358771E-39", "01 08 00 00 00 00"},
    ValidCase{"r2_9e_39_underflows", "2.9E-39", zero},
    ValidCase{"r1_5e_39_underflows", "1.5E-39", zero},
    ValidCase{"e_minus_39_underflows", "1E-39", zero},
    ValidCase{"e_minus_40_underflows", "1E-40", zero},
    ValidCase{"sixty_four_zeros", std::string(64, '0'), zero},
    // Around twelve mantissa digits, the most whose integer stays below 2^40.
    ValidCase{"twelve_nines", "999999999999", "A8 FF 0F A5 D4 68"},
    ValidCase{"thirteen_nines", "9999999999999", "AC 00 2A E7 84 11"},
    ValidCase{"twelve_digits_with_point", "99999.9999999", "91 FF FF FF 4F 43"},
    ValidCase{"thirteen_digits_with_point", "99999.99999999", hundred_thousand},
    ValidCase{"thirteen_digits_leading_zeros", "0000000000001", one},
    ValidCase{"fraction_eleven_digits", "0.00000000001", "5C CB 0B FF EB 2F"},
    ValidCase{"minus_fraction_twelve_nines", "-.999999999999", "80 FF FF FF FF FF"},
    // Around a total power of ten of -36, below which it takes two steps.
    ValidCase{"t_minus_36", "0.000000000001E-24", "09 69 99 24 24 2A"},
    ValidCase{"t_minus_37", "0.000000000001E-25", "06 54 14 EA 1C 08"},
    ValidCase{"t_minus_36_by_exponent", "12E-36", "0C 1E E6 36 36 7F"},
    ValidCase{"t_minus_37_by_exponent", "12E-37", "09 7E 1E 5F 2B 4C"},
    ValidCase{"e_minus_36", "1E-36", "09 69 99 24 24 2A"},
    ValidCase{"zero_t_minus_36", "0E-36", zero},
    ValidCase{"minus_zero_t_minus_37", "-0E-37", zero},
    ValidCase{"minus_zero_fraction", "-0.000", zero},
    ValidCase{"exponent_three_digits", "1e005", hundred_thousand},
    ValidCase{"largest_twelve_digits", "1.70141183460E38", "FF FD FF FF FF 7F"},
    ValidCase{"report_form", "-1.4345780000E+08", "9C 00 80 E0 CF 88"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Real6ParseValidTest, testing::ValuesIn(valid_cases), case_name);

TEST(Real6ParseTest, TinyValuesGoThroughTwoScalingSteps) {
  const auto parsed = parse_real6("12345E-40");
  ASSERT_TRUE(parsed.has_value());
  const auto expected = real6_scale10(*real6_scale10(real6_from_int(12345), -36), -4);
  EXPECT_EQ(real6_outcome(parsed->value), real6_outcome(expected));
  EXPECT_EQ(format_real6(parsed->value, 11).view(), " 1.2345000000E-36");
}

// ---------------------------------------------------------------------------
// Invalid tokens
// ---------------------------------------------------------------------------

constexpr int fails = -1;

struct InvalidCase {
  std::string_view name;
  std::string token;
  int used;  // bytes used by the number the scan stopped after, or fails
};

class Real6ParseInvalidTest : public testing::TestWithParam<InvalidCase> {};

TEST_P(Real6ParseInvalidTest, FailsOrStopsShort) {
  const InvalidCase& c = GetParam();
  const auto parsed = parse_real6(c.token);
  if (c.used == fails) {
    EXPECT_FALSE(parsed.has_value());
  } else {
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->used, static_cast<std::size_t>(c.used));
  }
}

const std::array invalid_cases = {
    InvalidCase{"empty", "", fails},
    InvalidCase{"plus", "+", fails},
    InvalidCase{"minus", "-", fails},
    InvalidCase{"e", "e", fails},
    InvalidCase{"e5", "E5", fails},
    InvalidCase{"plus_e5", "+E5", fails},
    InvalidCase{"two_minus", "--1", fails},
    InvalidCase{"plus_minus", "+-1", fails},
    InvalidCase{"e_alone", "1e", fails},
    InvalidCase{"e_plus", "1e+", fails},
    InvalidCase{"e_minus", "1e-", fails},
    InvalidCase{"e_letter", "1ex", fails},
    InvalidCase{"e_dollar", "1E$", fails},
    InvalidCase{"e_two_minus", "1E--1", fails},
    InvalidCase{"e_plus_minus", "1E+-1", fails},
    InvalidCase{"two_points", "1.5.3", 3},
    InvalidCase{"point_point", "1..", 2},
    InvalidCase{"point_after_exponent", "1e5.0", 3},
    InvalidCase{"second_exponent", "1e1e1", 3},
    InvalidCase{"comma", "1,5", 1},
    InvalidCase{"exponent_then_letter", "1e5A", 3},
    InvalidCase{"exponent_then_dollar", "1e5$", 3},
    InvalidCase{"stops_below_zero_digit", "12/5", 2},
    InvalidCase{"stops_above_nine_digit", "12:5", 2},
    InvalidCase{"stops_at_high_byte", "12\2605", 2},
    InvalidCase{"fraction_stops_below_zero_digit", "1.2/5", 3},
    InvalidCase{"fraction_stops_at_high_byte", "1.2\2715", 3},
    InvalidCase{"dollar_first", "$1", fails},
    InvalidCase{"dollar_after", "1$", 1},
    InvalidCase{"hex_prefix", "0x10", 1},
    InvalidCase{"letters", "abc", fails},
    InvalidCase{"e63_t_above_38", "1E63", fails},
    InvalidCase{"e64_above_63", "1E64", fails},
    InvalidCase{"e99", "1e99", fails},
    InvalidCase{"t_51", "0.000000000001e63", fails},
    InvalidCase{"e_minus_64_below_63", "1E-64", fails},
    InvalidCase{"zero_e39", "0E39", fails},
    InvalidCase{"t_minus_75", "0.000000000001E-63", fails},
    InvalidCase{"exponent_value_past_2_28", "1e2684354560", fails},
    InvalidCase{"hex_exponent_past_32_bits", "1e$100000000", fails},
    InvalidCase{"above_largest", "1.70141183461E38", fails},
    InvalidCase{"r1_71e38", "1.71E38", fails},
    InvalidCase{"r2e38", "2E38", fails},
    InvalidCase{"nines_39", std::string(39, '9'), fails},
    InvalidCase{"one_point_39_zeros", "1." + std::string(39, '0'), fails},
};

INSTANTIATE_TEST_SUITE_P(Cases, Real6ParseInvalidTest, testing::ValuesIn(invalid_cases), case_name);

// ---------------------------------------------------------------------------
// Properties over random values
// ---------------------------------------------------------------------------

// The digits of a mantissa, gathered one rounded step at a time exactly as
// the rule reads; parsing must give the same bytes, and fail where it fails,
// whatever shortcut it takes while the digits form a small integer.
std::optional<Real6> digits_by_steps(std::string_view digits) {
  Real6 m{};
  for (char c : digits) {
    const auto ten_times = real6_times_ten(m);
    if (!ten_times) return std::nullopt;
    const auto sum = real6_add(*ten_times, real6_from_int(c - '0'));
    if (!sum) return std::nullopt;
    m = *sum;
  }
  return m;
}

TEST(Real6ParseTest, MantissaDigitsGiveTheBytesOfTheTenfoldSteps) {
  std::mt19937_64 random(7);
  std::vector<std::string> tokens = {"1099511627775",  "1099511627776",  "1099511627777",
                                     "10995116277750", "10995116277769", "109951162777600001"};
  for (int i = 0; i < 20000; ++i) {
    std::string token;
    const int length = std::uniform_int_distribution<int>(1, 40)(random);
    const int leading_zeros = std::uniform_int_distribution<int>(0, 3)(random);
    token.append(static_cast<std::size_t>(leading_zeros), '0');
    for (int j = 0; j < length; ++j) {
      token += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(random));
    }
    tokens.push_back(token);
  }
  for (const std::string& token : tokens) {
    const auto parsed = parse_real6(token);
    const auto expected = digits_by_steps(token);
    ASSERT_EQ(parsed.has_value(), expected.has_value()) << token;
    if (parsed) {
      ASSERT_EQ(real6_hex(parsed->value), real6_hex(*expected)) << token;
    }
  }
}

// ---------------------------------------------------------------------------
// The limits, each with a mantissa that keeps the value in range
// ---------------------------------------------------------------------------

// The exponent may be -63 to 63, decimal or "$" hexadecimal (32 bits, so
// $FFFFFFC1 is -63), and the total power t may be -74 to 38. Each token
// below is valid at a limit and its twin one past it would give a value
// well inside the range: only the limit refuses it. The expected value is
// made by the rule's own steps: the digits one by one, then 10^t, in two
// steps below -36.
struct LimitCase {
  std::string_view name;
  std::string at_limit;
  std::string past_limit;
  std::string mantissa_digits;  // every digit of the mantissa, in order
  int t;                        // the total power of ten at the limit
};

std::optional<Real6> value_by_steps(const LimitCase& c) {
  std::optional<Real6> m = digits_by_steps(c.mantissa_digits);
  int t = c.t;
  if (m && t < -36) {
    m = real6_scale10(*m, -36);
    t += 36;
  }
  return m ? real6_scale10(*m, static_cast<std::int8_t>(t)) : std::nullopt;
}

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

const std::string tiny_point = "0." + std::string(25, '0') + "1";  // 1E-26
const std::string one_e30 = "1" + std::string(30, '0');
const std::string one_e38 = "1" + std::string(38, '0');

const std::array limit_cases = {
    LimitCase{"decimal_63", tiny_point + "E63", tiny_point + "E64", std::string(26, '0') + "1", 37},
    LimitCase{"hex_63", tiny_point + "E$3F", tiny_point + "E$40", std::string(26, '0') + "1", 37},
    LimitCase{"decimal_minus_63", one_e30 + "E-63", one_e30 + "E-64", one_e30, -63},
    LimitCase{"hex_minus_63", one_e30 + "E-$3F", one_e30 + "E-$40", one_e30, -63},
    LimitCase{"hex_minus_63_as_32_bits", one_e30 + "E$FFFFFFC1", one_e30 + "E$FFFFFFC0", one_e30,
              -63},
    // 1E38 written with the point 11 places from the end is t = -74; one
    // place further it is t = -75, for the same digits.
    LimitCase{"total_power_minus_74", one_e38.substr(0, 28) + "." + one_e38.substr(28) + "E-63",
              one_e38.substr(0, 27) + "." + one_e38.substr(27) + "E-63", one_e38, -74},
};

class Real6ParseLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(Real6ParseLimitTest, TheLimitAloneDecides) {
  const LimitCase& c = GetParam();
  const auto expected = value_by_steps(c);
  ASSERT_TRUE(expected.has_value());
  ASSERT_NE(expected->bytes[0], 0) << "the value at the limit must not be zero";
  const auto parsed = parse_real6(c.at_limit);
  ASSERT_TRUE(parsed.has_value()) << c.at_limit;
  EXPECT_EQ(parsed->used, c.at_limit.size());
  EXPECT_EQ(real6_hex(parsed->value), real6_hex(*expected));
  // One past: the same value scaled by ten once more stays in range.
  ASSERT_TRUE(real6_scale10(*expected, c.t < 0 ? -1 : 1).has_value());
  EXPECT_FALSE(parse_real6(c.past_limit).has_value()) << c.past_limit;
}

INSTANTIATE_TEST_SUITE_P(Limits, Real6ParseLimitTest, testing::ValuesIn(limit_cases), case_name);

// Any value: its 11-digit text reads back (sign position "-" as the token's
// sign, a space dropped) to a value with the same 11-digit text.
TEST(Real6ParseTest, ElevenDigitTextRoundTrips) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 100000; ++i) {
    Real6 value{};
    const std::uint64_t bits = random();
    for (int b = 0; b < 6; ++b) value.bytes[b] = static_cast<std::uint8_t>(bits >> (8 * b));
    if (value.bytes[0] == 0) value.bytes[0] = 1;
    const Real6Text text = format_real6(value, 11);
    ASSERT_GE(text.bytes[1], '1');
    std::string_view token = text.view();
    if (token[0] == ' ') token.remove_prefix(1);
    const auto parsed = parse_real6(token);
    ASSERT_TRUE(parsed.has_value()) << token;
    ASSERT_EQ(parsed->used, token.size());
    ASSERT_EQ(format_real6(parsed->value, 11).view(), text.view()) << real6_hex(value);
  }
}

}  // namespace
