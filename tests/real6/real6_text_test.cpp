// The decimal text of values: the digit string, the cut to n places, the
// exponent form at the report's two widths and the digits a width selects.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "real6/real6.h"
#include "real6/real6_text.h"
#include "real6/real6_text_internal.h"
#include "tests/real6/real6_test_support.h"

namespace {

using real6_test::PrintTo;

// Each stored digit is a number, not a character, so '0' is added to it. Leading zeros stay and no
// point is put in: the digits of zero give "000000000000", which lets a case compare the whole
// array at once.
std::string digit_text(const Real6Digits& d) {
  std::string text;
  for (std::uint8_t digit : d.digit) text += static_cast<char>('0' + digit);
  return text;
}

// ---------------------------------------------------------------------------
// The text at widths 17 and 3
// ---------------------------------------------------------------------------

struct TextCase {
  std::string_view name;
  std::string_view token;  // empty where no token stands for the value
  // The value under test is built from these bytes, so the expected texts don't depend on the
  // token reader.
  std::string_view bytes;
  // Eleven digits fill the width exactly: sign position, digit, point, ten digits and four
  // exponent characters make 17.
  std::string_view width_17;
  // Two digits are the fewest, so this text is 8 characters long, wider than the 3 asked for.
  std::string_view width_3;
};

class Real6TextTest : public testing::TestWithParam<TextCase> {};

// A token, where given, must read to the same bytes that are then formatted. Each text is asked
// for twice, first with a fixed digit count and then with the count taken from the width, so a
// wrong count shows apart from wrong formatting.
TEST_P(Real6TextTest, TokenValueAndBothWidths) {
  const TextCase& c = GetParam();
  const Real6 value = real6_bytes(c.bytes);
  if (!c.token.empty()) {
    const auto parsed = parse_real6(c.token);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(real6_hex(parsed->value), c.bytes);
    EXPECT_EQ(parsed->used, c.token.size());
  }
  EXPECT_EQ(format_real6(value, 11).view(), c.width_17);
  EXPECT_EQ(format_real6(value, 2).view(), c.width_3);
  EXPECT_EQ(format_real6(value, real6_text_digits(17)).view(), c.width_17);
  EXPECT_EQ(format_real6(value, real6_text_digits(3)).view(), c.width_3);
}

// Some texts follow the computed digits and not the exact decimal value: 99.5 gives 9.9E+01
// because its digits start 994. Near the top of the range, two values with different bytes share
// one 11-digit text.
constexpr std::array text_cases = {
    TextCase{"zero", "0", "00 00 00 00 00 00", " 0.0000000000E+00", " 0.0E+00"},
    TextCase{"one", "1", "81 00 00 00 00 00", " 1.0000000000E+00", " 1.0E+00"},
    TextCase{"minus_one", "-1", "81 00 00 00 00 80", "-1.0000000000E+00", "-1.0E+00"},
    TextCase{"half", "0.5", "80 00 00 00 00 00", " 5.0000000000E-01", " 5.0E-01"},
    TextCase{"tenth", "0.1", "7D CD CC CC CC 4C", " 1.0000000000E-01", " 1.0E-01"},
    TextCase{"r123_456", "123.456", "87 FE D4 78 E9 76", " 1.2345600000E+02", " 1.2E+02"},
    TextCase{"r1e_5", "1e-5", "70 1B 47 AC C5 27", " 1.0000000000E-05", " 1.0E-05"},
    TextCase{"minus_7_25", "-7.25", "83 00 00 00 00 E8", "-7.2500000000E+00", "-7.3E+00"},
    TextCase{"r12_5", "12.5", "84 00 00 00 00 48", " 1.2500000000E+01", " 1.3E+01"},
    TextCase{"r9_96", "9.96", "84 C3 F5 28 5C 1F", " 9.9600000000E+00", " 1.0E+01"},
    TextCase{"r99_5", "99.5", "87 00 00 00 00 47", " 9.9500000000E+01", " 9.9E+01"},
    TextCase{"r65536", "65536", "91 00 00 00 00 00", " 6.5536000000E+04", " 6.6E+04"},
    TextCase{"eleven_nines_and_5", "9.99999999995", "84 FD FF FF FF 1F", " 1.0000000000E+01",
             " 1.0E+01"},
    TextCase{"minus_0_001", "-0.001", "77 8D 97 6E 12 83", "-1.0000000000E-03", "-1.0E-03"},
    TextCase{"r1_7014118346e38", "1.7014118346E38", "FF FE FF FF FF 7F", " 1.7014118346E+38",
             " 1.7E+38"},
    TextCase{"r3e_39", "3E-39", "01 FF 27 1E AB 02", " 3.0000000000E-39", " 3.0E-39"},
    TextCase{"largest", "", "FF FF FF FF FF 7F", " 1.7014118346E+38", " 1.7E+38"},
    TextCase{"smallest", "", "01 00 00 00 00 00", " 2.9387358771E-39", " 2.9E-39"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Real6TextTest, testing::ValuesIn(text_cases), case_name);

// 10 less 6 is 4 digits: 1.234|56 is cut before the 5 and goes up to 1.235, and the text is
// exactly 10 characters long.
TEST(Real6TextTest, WidthTenGivesFourDigits) {
  EXPECT_EQ(format_real6(real6_bytes("87 FE D4 78 E9 76"), real6_text_digits(10)).view(),
            " 1.235E+02");
}

// Every number of digits from 2 to 11: the exponent follows the last kept
// digit at each, and nothing of the longer forms is left in the text.
struct DigitCountCase {
  std::string_view name;
  // Counts the digit before the point too, so 2 gives "1.2".
  int n;
  std::string_view text;
};

class Real6TextDigitCountTest : public testing::TestWithParam<DigitCountCase> {};

// The last byte F6 is 76 with the sign bit set, making the value -123.456. Comparing the whole
// view also catches a wrong length, which should be n + 6.
TEST_P(Real6TextDigitCountTest, ExponentFollowsTheKeptDigits) {
  const DigitCountCase& c = GetParam();
  EXPECT_EQ(format_real6(real6_bytes("87 FE D4 78 E9 F6"), c.n).view(), c.text);
}

constexpr std::array digit_count_cases = {
    DigitCountCase{"n_2", 2, "-1.2E+02"},           DigitCountCase{"n_3", 3, "-1.23E+02"},
    DigitCountCase{"n_4", 4, "-1.235E+02"},         DigitCountCase{"n_5", 5, "-1.2346E+02"},
    DigitCountCase{"n_6", 6, "-1.23456E+02"},       DigitCountCase{"n_7", 7, "-1.234560E+02"},
    DigitCountCase{"n_8", 8, "-1.2345600E+02"},     DigitCountCase{"n_9", 9, "-1.23456000E+02"},
    DigitCountCase{"n_10", 10, "-1.234560000E+02"}, DigitCountCase{"n_11", 11, "-1.2345600000E+02"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Real6TextDigitCountTest, testing::ValuesIn(digit_count_cases),
                         case_name);

// Exponent byte 1 is the lowest that isn't zero's, and the 80 in the last byte is the sign bit
// alone, so the digits must match those of the positive smallest value.
TEST(Real6TextTest, SignPositionFollowsTheSignBitOfATinyValue) {
  EXPECT_EQ(format_real6(real6_bytes("01 00 00 00 00 80"), 11).view(), "-2.9387358771E-39");
}

// ---------------------------------------------------------------------------
// Digits chosen by the width
// ---------------------------------------------------------------------------

struct WidthCase {
  std::string_view name;
  std::int16_t width;
  int digits;
};

class Real6TextDigitsTest : public testing::TestWithParam<WidthCase> {};

// The 6 are the sign, the point and the four exponent characters. Width 9 gives 3, width 8 gives
// 2, and width 20 would give 14 but is held to 11.
TEST_P(Real6TextDigitsTest, WidthLessSixWithin2To11) {
  const WidthCase& c = GetParam();
  EXPECT_EQ(real6_text_digits(c.width), c.digits);
}

// The most negative width guards the subtraction: -32768 - 6 wrapped to 16 bits would be 32762 and
// select 11 digits instead of 2.
constexpr std::array width_cases = {
    WidthCase{"width_17", 17, 11},
    WidthCase{"width_3", 3, 2},
    WidthCase{"width_0", 0, 2},
    WidthCase{"width_8", 8, 2},
    WidthCase{"width_9", 9, 3},
    WidthCase{"width_10", 10, 4},
    WidthCase{"width_20", 20, 11},
    WidthCase{"widest", INT16_MAX, 11},
    WidthCase{"most_negative", INT16_MIN, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, Real6TextDigitsTest, testing::ValuesIn(width_cases), case_name);

// ---------------------------------------------------------------------------
// The digit string and its cut
// ---------------------------------------------------------------------------

struct DigitsCase {
  std::string_view name;
  std::string_view token;
  // Twelve digits, one more than the longest text shows, so that even an 11-digit cut has a
  // dropped digit to look at.
  std::string_view digits;
  // The power of ten of the first digit: 0.5 is 5 times 10^-1, so k is -1.
  int k;
};

class Real6DigitsTest : public testing::TestWithParam<DigitsCase> {};

// The sign plays no part in the digits: -0.001 gives plain digits, with k as for 0.001.
TEST_P(Real6DigitsTest, AreThoseOfTheScaledValue) {
  const DigitsCase& c = GetParam();
  const auto parsed = parse_real6(c.token);
  ASSERT_TRUE(parsed.has_value());
  const Real6Digits d = real6_digits(parsed->value);
  EXPECT_EQ(digit_text(d), c.digits);
  EXPECT_EQ(d.k, c.k);
}

// Scaling rounds, so even a whole number can come out just below itself: 65536 gives 655359999999.
// Cut to 11 digits, the last 9 carries and the text is 6.5536000000E+04 again. In the same way
// -0.001 has k -4 here, and the carry brings its text to E-03.
constexpr std::array digits_cases = {
    DigitsCase{"zero", "0", "000000000000", 0},
    DigitsCase{"half", "0.5", "500000000000", -1},
    DigitsCase{"nine_tenths", "0.9", "900000000000", -1},
    DigitsCase{"eight", "8", "800000000000", 0},
    DigitsCase{"ten", "10", "100000000000", 1},
    DigitsCase{"r99_5", "99.5", "994999999999", 1},
    DigitsCase{"r65536", "65536", "655359999999", 4},
    DigitsCase{"minus_0_001", "-0.001", "999999999998", -4},
};

INSTANTIATE_TEST_SUITE_P(Cases, Real6DigitsTest, testing::ValuesIn(digits_cases), case_name);

// The cut at the first dropped digit, seen in the exponent form: the
// digits of each token's value are those of Real6DigitsTest's kind (99.5
// is 9.94999999999...).
struct CutCase {
  std::string_view name;
  std::string_view token;
  int n;
  std::string_view text;
};

class Real6CutTest : public testing::TestWithParam<CutCase> {};

// Only the first dropped digit decides: 5 or more raises the last kept digit, whatever follows it.
TEST_P(Real6CutTest, RoundsHalvesAwayOnTheDigitsAlone) {
  const CutCase& c = GetParam();
  const auto parsed = parse_real6(c.token);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(format_real6(parsed->value, c.n).view(), c.text);
}

// When every kept digit is 9, the carry leaves 1 and zeros and k grows by one: eleven nines with k
// 10 become 1.0000000000E+11. Eleven nines with k -3 stay at 11 digits, but at 10 the eleventh
// nine is dropped and carries.
constexpr std::array cut_cases = {
    CutCase{"below_half_drops", "99.5", 2, " 9.9E+01"},
    CutCase{"half_goes_up", "12.5", 2, " 1.3E+01"},
    CutCase{"four_places", "123.456", 4, " 1.235E+02"},
    CutCase{"carry_through_all_raises_k", "99999999999.5", 11, " 1.0000000000E+11"},
    CutCase{"carry_stops_at_first_non_nine", "0.00129999999999", 11, " 1.3000000000E-03"},
    CutCase{"nines_kept_below_half", "0.0099999999999", 11, " 9.9999999999E-03"},
    CutCase{"nines_carried_at_ten_places", "0.0099999999999", 10, " 1.000000000E-02"},
    CutCase{"zero_stays", "0", 2, " 0.0E+00"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Real6CutTest, testing::ValuesIn(cut_cases), case_name);

struct EstimateCase {
  std::string_view name;
  // The exponent byte: a value with byte e lies from 2^(e-129) up to, but not including,
  // 2^(e-128).
  int e;
  int k;
};

class Real6EstimateTest : public testing::TestWithParam<EstimateCase> {};

TEST_P(Real6EstimateTest, GivesTheDecimalExponentGuess) {
  EXPECT_EQ(real6_internal::estimate_decimal_exponent(GetParam().e), GetParam().k);
}

// The guess fits the upper end of the range, so it can be one too high: byte 132 covers 8 to 16
// and gives 1, though the digits of 8 have k 0. Byte 131 ends at 8 and gives 0. Byte 1 would give
// -39, but is held at -38.
constexpr std::array estimate_cases = {
    EstimateCase{"e1_raised_from_minus_39", 1, -38},
    EstimateCase{"e2", 2, -38},
    EstimateCase{"e100", 100, -9},
    EstimateCase{"e127", 127, -1},
    EstimateCase{"e128", 128, 0},
    EstimateCase{"e131", 131, 0},
    EstimateCase{"e132", 132, 1},
    EstimateCase{"e133", 133, 1},
    EstimateCase{"e200", 200, 21},
    EstimateCase{"e254", 254, 37},
    EstimateCase{"e255", 255, 38},
};

INSTANTIATE_TEST_SUITE_P(Cases, Real6EstimateTest, testing::ValuesIn(estimate_cases), case_name);

}  // namespace
