// The arithmetic on the values whose bytes are known: rounding ties, the
// alignment that drops bits, overflow, underflow and the odd zeros.
#include <array>
#include <cstdint>
#include <string_view>

#include <gtest/gtest.h>

#include "real6/real6.h"
#include "tests/real6/real6_test_support.h"

namespace {

using real6_test::PrintTo;

// Operands are written as six bytes in storage order: the exponent byte, then 39 fraction bits
// with the low byte first, the sign being the top bit of the last byte. A nonzero value is
// 1.fraction times 2^(exponent - 129), so 81 with an empty fraction is 1 and 82 is 2.
constexpr std::string_view zero = "00 00 00 00 00 00";
// Exponent byte 0 alone makes a value zero; the fraction bytes left in it must not leak into a
// computed result.
constexpr std::string_view odd_zero = "00 12 34 00 00 00";
constexpr std::string_view negative_zero = "00 00 00 00 00 80";
constexpr std::string_view one = "81 00 00 00 00 00";
constexpr std::string_view minus_one = "81 00 00 00 00 80";
constexpr std::string_view two = "82 00 00 00 00 00";
// Just under 2^127, so doubling it, or dividing it by one half, leaves the range.
constexpr std::string_view largest = "FF FF FF FF FF 7F";
// 2^-128. A nonzero result smaller than this becomes zero, not a failure.
constexpr std::string_view smallest = "01 00 00 00 00 00";

// ---------------------------------------------------------------------------
// Two operands
// ---------------------------------------------------------------------------

struct BinaryCase {
  std::string_view name;
  std::string_view a;
  std::string_view b;
  std::string_view expected;  // bytes, or "no value"
};

class Real6AddTest : public testing::TestWithParam<BinaryCase> {};

// Comparing text lets one expectation cover both outcomes: the exact six bytes, or "no value" when
// the operation returns nothing.
TEST_P(Real6AddTest, GivesTheBytesInEitherOrder) {
  const BinaryCase& c = GetParam();
  const Real6 a = real6_bytes(c.a);
  const Real6 b = real6_bytes(c.b);
  EXPECT_EQ(real6_outcome(real6_add(a, b)), c.expected);
  // Order shows only when both are zeros: the first one then comes back.
  if (!real6_is_zero(a) || !real6_is_zero(b)) {
    EXPECT_EQ(real6_outcome(real6_add(b, a)), c.expected);
  }
}

// One unit in the last place of 1 is 2^-39. Exponent 59 is 2^-40, a tie that rounds up; 58 is
// 2^-41 and vanishes under either sign. In alignment_drops_bits the operands lie 9 exponents apart
// and the result is exactly 1 - 2^-9: the low bits of the smaller operand are lost before
// subtracting. The exact difference is 129/256 of a unit lower, so its nearest value would be 80
// FF FF FF 7F 7F, one unit below the bytes expected here.
constexpr std::array add_cases = {
    BinaryCase{"one_plus_one", one, one, "82 00 00 00 00 00"},
    BinaryCase{"half_unit_ties_away", one, "59 00 00 00 00 00", "81 01 00 00 00 00"},
    BinaryCase{"quarter_unit_at_shift_41", one, "58 00 00 00 00 00", one},
    BinaryCase{"other_sign_at_shift_41_is_dropped", one, "58 00 00 00 00 C0", one},
    BinaryCase{"alignment_drops_bits", one, "78 81 00 00 00 80", "80 00 00 00 80 7F"},
    BinaryCase{"largest_twice_overflows", largest, largest, "no value"},
    BinaryCase{"largest_plus_smallest", largest, smallest, largest},
    BinaryCase{"difference_below_range", "01 01 00 00 00 00", "01 00 00 00 00 80", zero},
    BinaryCase{"ten_minus_ten_is_plus_zero", "84 00 00 00 00 20", "84 00 00 00 00 A0", zero},
    BinaryCase{"zero_plus_minus_one", zero, minus_one, minus_one},
    BinaryCase{"one_plus_zero", one, zero, one},
    BinaryCase{"odd_zero_handed_back", odd_zero, negative_zero, odd_zero},
};

INSTANTIATE_TEST_SUITE_P(Cases, Real6AddTest, testing::ValuesIn(add_cases), case_name);

class Real6MulTest : public testing::TestWithParam<BinaryCase> {};

// Both orders must agree for every row, zeros included, because a zero product is always the clean
// zero and never an operand handed back.
TEST_P(Real6MulTest, GivesTheBytes) {
  const BinaryCase& c = GetParam();
  EXPECT_EQ(real6_outcome(real6_mul(real6_bytes(c.a), real6_bytes(c.b))), c.expected);
  EXPECT_EQ(real6_outcome(real6_mul(real6_bytes(c.b), real6_bytes(c.a))), c.expected);
}

// In tie_goes_away, (1 + 2^-39) * 1.5 is 1.5 plus one and a half units, which rounds to two units,
// hence the 02. Underflow and overflow differ: 2^-128 squared gives zero, while twice the largest
// gives no value.
constexpr std::array mul_cases = {
    BinaryCase{"tie_goes_away", "81 01 00 00 00 00", "81 00 00 00 00 40", "81 02 00 00 00 40"},
    BinaryCase{"signs_combine", "82 00 00 00 00 A0", minus_one, "82 00 00 00 00 20"},
    BinaryCase{"smallest_squared_is_zero", smallest, smallest, zero},
    BinaryCase{"largest_times_two_overflows", largest, two, "no value"},
    BinaryCase{"odd_zero_gives_zero", "00 12 34 00 00 80", largest, zero},
};

INSTANTIATE_TEST_SUITE_P(Cases, Real6MulTest, testing::ValuesIn(mul_cases), case_name);

class Real6DivTest : public testing::TestWithParam<BinaryCase> {};

// Only one order is checked, since swapping dividend and divisor asks a different question.
TEST_P(Real6DivTest, GivesTheBytes) {
  const BinaryCase& c = GetParam();
  EXPECT_EQ(real6_outcome(real6_div(real6_bytes(c.a), real6_bytes(c.b))), c.expected);
}

// The repeating patterns show the rounding: one third would go on as AA and one tenth as CC, and
// the lowest stored byte is rounded up to AB and CD. A zero divisor and a quotient that is too
// large both give no value; a quotient that is too small gives zero, and so does an odd zero as
// dividend, with its stray bytes gone.
constexpr std::array div_cases = {
    BinaryCase{"one_third", one, "82 00 00 00 00 40", "7F AB AA AA AA 2A"},
    BinaryCase{"one_tenth", one, "84 00 00 00 00 20", "7D CD CC CC CC 4C"},
    BinaryCase{"one_half", one, two, "80 00 00 00 00 00"},
    BinaryCase{"minus_five_halves", "83 00 00 00 00 A0", two, "82 00 00 00 00 A0"},
    BinaryCase{"zero_dividend", odd_zero, one, zero},
    BinaryCase{"below_range_is_zero", smallest, largest, zero},
    BinaryCase{"above_range_overflows", largest, "80 00 00 00 00 00", "no value"},
    BinaryCase{"zero_divisor_fails", one, zero, "no value"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Real6DivTest, testing::ValuesIn(div_cases), case_name);

// ---------------------------------------------------------------------------
// Comparison
// ---------------------------------------------------------------------------

struct CompareCase {
  std::string_view name;
  std::string_view a;
  std::string_view b;
  // The order of a relative to b.
  Real6Order expected;
};

class Real6CompareTest : public testing::TestWithParam<CompareCase> {};

TEST_P(Real6CompareTest, OrdersBothWays) {
  const CompareCase& c = GetParam();
  // Negating the enumerator works only while less and greater are opposite numbers and equal is 0;
  // changing those values breaks this test.
  const Real6Order reversed = static_cast<Real6Order>(-static_cast<int>(c.expected));
  EXPECT_EQ(real6_compare(real6_bytes(c.a), real6_bytes(c.b)), c.expected);
  EXPECT_EQ(real6_compare(real6_bytes(c.b), real6_bytes(c.a)), reversed);
}

// The sign decides first, even for zeros, so negative zero is below zero yet above the negative
// number closest to it. Then comes the exponent, then the fraction, both reversed for negatives:
// -1 is greater than -2. With exponent 0 the fraction is ignored, which makes zeros of the same
// sign equal whatever their other bytes.
constexpr std::array compare_cases = {
    CompareCase{"negative_zero_below_zero", negative_zero, zero, Real6Order::less},
    CompareCase{"odd_zero_equals_zero", odd_zero, zero, Real6Order::equal},
    CompareCase{"odd_negative_zeros_equal", "00 55 00 00 00 80", negative_zero, Real6Order::equal},
    CompareCase{"negative_zero_above_negatives", negative_zero, "01 00 00 00 00 80",
                Real6Order::greater},
    CompareCase{"sign_before_exponent", "01 00 00 00 00 00", "FF FF FF FF FF FF",
                Real6Order::greater},
    CompareCase{"exponent_decides", one, two, Real6Order::less},
    CompareCase{"fraction_decides", "81 01 00 00 00 00", one, Real6Order::greater},
    CompareCase{"negatives_reverse", minus_one, "82 00 00 00 00 80", Real6Order::greater},
    CompareCase{"equal_values", "7D CD CC CC CC 4C", "7D CD CC CC CC 4C", Real6Order::equal},
};

INSTANTIATE_TEST_SUITE_P(Cases, Real6CompareTest, testing::ValuesIn(compare_cases), case_name);

// ---------------------------------------------------------------------------
// One operand
// ---------------------------------------------------------------------------

struct FromIntCase {
  std::string_view name;
  std::int32_t n;
  std::string_view expected;
};

class Real6FromIntTest : public testing::TestWithParam<FromIntCase> {};

// The conversion returns a plain value with no failure outcome: the magnitude of a 32-bit integer
// needs at most 32 bits and the significand has 40, so nothing is rounded.
TEST_P(Real6FromIntTest, IsExact) {
  EXPECT_EQ(real6_hex(real6_from_int(GetParam().n)), GetParam().expected);
}

// 100 is 1.5625 * 2^6: exponent 129 + 6 = 87 hex, and 0.5625 * 128 = 48 hex in the top fraction
// byte. The smallest integer matters because its magnitude, 2^31, does not fit in an int32_t.
constexpr std::array from_int_cases = {
    FromIntCase{"zero", 0, zero},
    FromIntCase{"one", 1, one},
    FromIntCase{"minus_one", -1, minus_one},
    FromIntCase{"nine", 9, "84 00 00 00 00 10"},
    FromIntCase{"ten", 10, "84 00 00 00 00 20"},
    FromIntCase{"hundred", 100, "87 00 00 00 00 48"},
    FromIntCase{"largest_int", INT32_MAX, "9F 00 FE FF FF 7F"},
    FromIntCase{"smallest_int", INT32_MIN, "A0 00 00 00 00 80"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Real6FromIntTest, testing::ValuesIn(from_int_cases), case_name);

struct UnaryCase {
  std::string_view name;
  std::string_view a;
  // Result bytes, or "no value" on overflow.
  std::string_view expected;
};

class Real6TimesTenTest : public testing::TestWithParam<UnaryCase> {};

TEST_P(Real6TimesTenTest, GivesTheBytes) {
  EXPECT_EQ(real6_outcome(real6_times_ten(real6_bytes(GetParam().a))), GetParam().expected);
}

// The sign is dropped: -2.5 gives +25. A zero, however, comes back with all its bytes, sign
// included. In tie_goes_away the input is two units above 1; tenfold that is 20 units of 2^-39,
// and units at 10 are eight times larger, so 2.5 rounds to 3.
constexpr std::array times_ten_cases = {
    UnaryCase{"one", one, "84 00 00 00 00 20"},
    UnaryCase{"nearest_tenth_gives_one", "7D CD CC CC CC 4C", one},
    UnaryCase{"tie_goes_away", "81 02 00 00 00 00", "84 03 00 00 00 20"},
    UnaryCase{"negative_loses_its_sign", "82 00 00 00 00 A0", "85 00 00 00 00 48"},
    UnaryCase{"largest_overflows", largest, "no value"},
    UnaryCase{"odd_zero_handed_back", "00 12 34 00 00 80", "00 12 34 00 00 80"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Real6TimesTenTest, testing::ValuesIn(times_ten_cases), case_name);

struct ScaleCase {
  std::string_view name;
  std::string_view a;
  // Power of ten to scale by; negative scales down.
  std::int8_t n;
  std::string_view expected;
};

class Real6Scale10Test : public testing::TestWithParam<ScaleCase> {};

TEST_P(Real6Scale10Test, GivesTheBytes) {
  const ScaleCase& c = GetParam();
  EXPECT_EQ(real6_outcome(real6_scale10(real6_bytes(c.a), c.n)), c.expected);
}

// Powers run from -38 to 38, and one step beyond fails in both directions: down_39 gives no value,
// not zero, although a result too small within the allowed powers does become zero. A power of 0
// keeps a nonzero value's bytes but turns an odd zero into the clean one, unlike real6_times_ten,
// which hands it back.
constexpr std::array scale10_cases = {
    ScaleCase{"up_38", one, 38, "FF B5 50 99 76 16"},
    ScaleCase{"down_38", one, -38, "02 54 ED DC C7 59"},
    ScaleCase{"up_39_has_no_factor", one, 39, "no value"},
    ScaleCase{"down_39_has_no_factor", one, -39, "no value"},
    ScaleCase{"none_keeps_the_value", "87 FE D4 78 E9 76", 0, "87 FE D4 78 E9 76"},
    ScaleCase{"none_cleans_an_odd_zero", "00 12 34 00 00 80", 0, zero},
    ScaleCase{"largest_up_one_overflows", largest, 1, "no value"},
    ScaleCase{"smallest_down_one_is_zero", smallest, -1, zero},
};

INSTANTIATE_TEST_SUITE_P(Cases, Real6Scale10Test, testing::ValuesIn(scale10_cases), case_name);

}  // namespace
