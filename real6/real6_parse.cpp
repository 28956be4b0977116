// Reading a real token: an optional sign, a mantissa, an optional exponent.
//
//   token    = [ "+" | "-" ] mantissa [ ( "E" | "e" ) integer ]
//   mantissa = digits [ "." { digit } ] | "." { digit }
//   integer  = [ "+" | "-" ] ( digits | "$" hexdigits ), value -63..63
//
// The scan stops at the first byte that cannot continue the number and
// reports how many bytes it used. A token that ends where the number is not
// complete (a sign alone, an exponent letter without its integer) fails.
#include <cstddef>
#include <cstdint>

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

std::optional<ParsedReal6> parse_real6(std::string_view text) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;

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
      if (!mantissa.add_digit(*p - '0')) return std::nullopt;
    } else if (*p == '.' && point == nullptr) {
      point = p;
    } else {
      break;
    }
  }
  if (p == mantissa_begin) return std::nullopt;
  const std::int64_t digits_after_point = point == nullptr ? 0 : p - point - 1;

  // Step 3: the optional exponent, from -63 to 63.
  std::int64_t exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    const std::optional<ScannedInteger> scanned =
        scan_integer(std::string_view(p + 1, static_cast<std::size_t>(end - (p + 1))));
    if (!scanned || scanned->value < -63 || scanned->value > 63) return std::nullopt;
    exponent = scanned->value;
    p += 1 + scanned->used;
  }

  // Step 4: the total power of ten, applied to the signed mantissa; the
  // scaling keeps the sign, and a zero, also one below the range, is the
  // zero of six zero bytes, never negative. Below -36 the power is applied
  // in two steps, first 10^-36; a quotient can never overflow.
  std::int64_t t = exponent - digits_after_point;
  Raw value = mantissa.value(negative);
  if (t < -36) {
    value = scale10_raw(value, -36);
    t += 36;
  }

  // Step 5: the rest of the power; outside -38..38, or on an overflow, the
  // token is invalid. A result below the range is zero and valid.
  if (t < -38 || t > 38) return std::nullopt;
  value = scale10_raw(value, static_cast<int>(t));
  if (value == no_value) return std::nullopt;
  return ParsedReal6{from_raw_bits(value), static_cast<std::size_t>(p - begin)};
}
