// Inner steps of the decimal text, shared by the digit string, the cut and
// the exponent form; a test holds the decimal exponent guess against its
// table of values.
#ifndef MATRIX_REPORT_REAL6_REAL6_TEXT_INTERNAL_H
#define MATRIX_REPORT_REAL6_REAL6_TEXT_INTERNAL_H

#include <cstdint>
#include <optional>
#include <string_view>

#include "real6/real6_internal.h"
#include "real6/real6_text.h"

namespace real6_internal {

// The twelve digits D1..D12 read as one integer (10^11 to 10^12 - 1, or 0
// for zero) and the decimal exponent k.
struct ScaledDigits {
  std::uint64_t digits;
  int k;
};

constexpr std::uint64_t ten_to_the_11 = 100000000000;

// The exponent form shows from 2 to 11 significant digits.
constexpr int fewest_digits = 2;
constexpr int most_digits = 11;

// First guess of the decimal exponent for an exponent byte e from 1 to 255:
// floor(((e - 128) * 77 + 5) / 256), 77/256 being close to log10(2), with
// -39 (e = 1 alone) raised to -38 so that the scaling factor exists.
int estimate_decimal_exponent(int e);

// The digit string of |v|. Never fails.
ScaledDigits scaled_digits(Raw v);

// The kept digits D1..Dn of a cut, read as one integer, and the decimal
// exponent k after the cut.
struct KeptDigits {
  std::uint64_t digits;
  int k;
};

// The digits cut to n places, n from 2 to 11. Never fails.
KeptDigits cut_scaled_digits(ScaledDigits d, int n);

// value / 10^j for j from 0 to 12.
std::uint64_t divide_by_power_of_ten(std::uint64_t value, int j);

// parse_real6 by the general steps alone, digit by digit with the rounded
// operations; parse_real6 hands it every token that its short way does not
// take, and a test and the fuzz target hold the two against each other.
std::optional<ParsedReal6> parse_real6_by_steps(std::string_view text);

}  // namespace real6_internal

#endif
