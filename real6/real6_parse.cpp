// Reading a real token: an optional sign, a mantissa, an optional exponent.
//
//   token    = [ "+" | "-" ] mantissa [ ( "E" | "e" ) integer ]
//   mantissa = digits [ "." { digit } ] | "." { digit }
//   integer  = [ "+" | "-" ] ( digits | "$" hexdigits ), value within
//              the exponent bound (input_syntax.h)
//
// The scan stops at the first byte that cannot continue the number and
// reports how many bytes it used. A token that ends where the number is not
// complete (a sign alone, an exponent letter without its integer) is
// refused, with the rule that refused it and the byte it stopped at.
#include <cstddef>
#include <cstdint>

#include "real6/input_syntax.h"
#include "real6/integer_syntax.h"
#include "real6/real6.h"
#include "real6/real6_internal.h"
#include "real6/real6_text.h"

using namespace real6_internal;

namespace {

// ---------------------------------------------------------------------------
// The mantissa's value
// ---------------------------------------------------------------------------

// Gathers the mantissa's digits as M := times_ten(M) + digit, where either
// operation may overflow. While M is an integer below 2^40 every such step is
// exact, so the digits are gathered in a plain integer until the first digit
// that would take it to 2^40 or beyond; from that digit on, the rounded
// steps take over from the exact value reached so far, and the plain integer
// stays at 2^40 so that each further digit goes to them with the same one
// test.
class MantissaSteps {
 public:
  // False when a step overflows; the token is then invalid.
  bool add_digit(int digit) {
    const std::uint64_t next = exact_ * 10 + static_cast<std::uint64_t>(digit);
    if (next < exact_limit) {
      exact_ = next;
      return true;
    }
    if (exact_ != exact_limit) {
      value_ = exact_from_integer(false, exact_);
      exact_ = exact_limit;
    }
    const Raw ten_times = times_ten_raw(value_);
    if (ten_times == no_value) return false;
    value_ = add_raw(ten_times, exact_from_integer(false, static_cast<std::uint64_t>(digit)));
    return value_ != no_value;
  }

  // The value of M with the token's sign.
  Raw value(bool negative) const {
    if (exact_ == exact_limit) return negative ? value_ | raw_sign_bit : value_;
    return exact_from_integer(negative, exact_);
  }

 private:
  static constexpr std::uint64_t exact_limit = std::uint64_t{1} << 40;
  std::uint64_t exact_ = 0;
  Raw value_ = 0;
};

}  // namespace

RealScan scan_real6(std::string_view text) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;
  const auto refuse = [begin](SyntaxRule rule, const char* at) {
    return RealScan{Real6{}, 0, refused(rule, static_cast<std::size_t>(at - begin))};
  };

  // Step 1: an optional sign.
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '+' || *p == '-')) ++p;

  // Step 2: the mantissa, its digits and at most one "." in one pass, each
  // digit taken as M := times_ten(M) + digit. Leading zeros leave M at zero;
  // trailing zeros after the "." count like any digit. "." alone is a
  // mantissa of value zero.
  MantissaSteps mantissa;
  const char* const mantissa_begin = p;
  const char* point = nullptr;
  for (; p != end; ++p) {
    if (is_decimal_digit(*p)) {
      if (!mantissa.add_digit(*p - '0')) return refuse(SyntaxRule::mantissa_range, p);
    } else if (*p == '.' && point == nullptr) {
      point = p;
    } else {
      break;
    }
  }
  if (p == mantissa_begin) return refuse(SyntaxRule::digit_needed, p);
  const std::int64_t digits_after_point = point == nullptr ? 0 : p - point - 1;

  // Step 3: the optional exponent, within the exponent bound.
  std::int64_t exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    const char* const integer = p + 1;
    const IntegerScan scanned =
        scan_integer(std::string_view(integer, static_cast<std::size_t>(end - integer)));
    if (!scanned.read()) return refuse(SyntaxRule::exponent_syntax, integer + scanned.refusal.at);
    if (scanned.value < -largest_exponent || scanned.value > largest_exponent) {
      return refuse(SyntaxRule::exponent_range, integer);
    }
    exponent = scanned.value;
    p = integer + scanned.used;
  }

  // Step 4: the total power of ten, within the scaling's range. A power
  // beyond it refuses the token whatever its digits, but one above the
  // range with digits that are not all zeros gives a value past the reals,
  // and is refused as that.
  std::int64_t t = exponent - digits_after_point;
  if (t < least_power || t > greatest_power) {
    if (t > greatest_power && !is_zero(mantissa.value(false))) {
      return refuse(SyntaxRule::value_range, p);
    }
    RealScan out = refuse(SyntaxRule::power_range, p);
    out.refusal.power = static_cast<std::int16_t>(t < INT16_MIN ? INT16_MIN : t);
    return out;
  }

  // Step 5: the power applied to the signed mantissa; the scaling keeps the
  // sign, and a zero, also one below the range, is the zero of six zero
  // bytes, never negative. Below the split the power is applied in two
  // steps, the split first; a quotient can never overflow. An overflow
  // refuses the token; a result below the range is zero and valid.
  Raw value = mantissa.value(negative);
  if (t < scaling_split) {
    value = scale10_raw(value, scaling_split);
    t -= scaling_split;
  }
  value = scale10_raw(value, static_cast<int>(t));
  if (value == no_value) return refuse(SyntaxRule::value_range, p);
  return RealScan{from_raw_bits(value), static_cast<std::uint32_t>(p - begin), not_refused};
}
