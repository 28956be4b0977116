// Reading a real token: an optional sign, a mantissa, an optional exponent.
//
//   token    = [ "+" | "-" ] mantissa [ ( "E" | "e" ) integer ]
//   mantissa = digits [ "." { digit } ] | "." { digit }
//   integer  = [ "+" | "-" ] ( digits | "$" hexdigits ), value -63..63
//
// The scan stops at the first byte that cannot continue the number and
// reports how many bytes it used. A token that ends where the number is not
// complete (a sign alone, an exponent letter without its integer) fails.
//
// Most tokens take a short way: a mantissa of at most 12 digits, an exponent
// of at most two decimal digits and a total power of ten from -36 to 38.
// Every other token is read by the general steps, which give the same result
// for the short tokens too.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "real6/integer_syntax.h"
#include "real6/real6.h"
#include "real6/real6_internal.h"
#include "real6/real6_scale10_inline.h"
#include "real6/real6_text.h"
#include "real6/real6_text_internal.h"

using namespace real6_internal;

namespace {

// ---------------------------------------------------------------------------
// The mantissa's value
// ---------------------------------------------------------------------------

// Gathers the mantissa's digits as M := times_ten(M) + digit, where either
// operation may overflow. While M is an integer below 2^40 every such step is
// exact, so the digits are gathered in a plain integer until the first digit
// that would take it to 2^40 or beyond; from that digit on, the rounded
// steps take over from the exact value reached so far.
class MantissaSteps {
 public:
  // False when a step overflows; the token is then invalid.
  bool add_digit(int digit) {
    if (!by_steps_) {
      const std::uint64_t next = exact_ * 10 + static_cast<std::uint64_t>(digit);
      if (next < exact_limit) {
        exact_ = next;
        return true;
      }
      value_ = exact_from_integer(false, exact_);
      by_steps_ = true;
    }
    const Raw ten_times = times_ten_raw(value_);
    if (ten_times == no_value) return false;
    value_ = add_raw(ten_times, exact_from_integer(false, static_cast<std::uint64_t>(digit)));
    return value_ != no_value;
  }

  Raw value() const { return by_steps_ ? value_ : exact_from_integer(false, exact_); }

 private:
  static constexpr std::uint64_t exact_limit = std::uint64_t{1} << 40;
  std::uint64_t exact_ = 0;
  bool by_steps_ = false;
  Raw value_ = 0;
};

}  // namespace

std::optional<ParsedReal6> real6_internal::parse_real6_by_steps(std::string_view text) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;

  // Step 1: an optional sign.
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '+' || *p == '-')) ++p;

  // Step 2: the mantissa's digits, those before the "." and then those after
  // it, each taken as M := times_ten(M) + digit. Leading zeros leave M at
  // zero; trailing zeros after the "." count like any digit.
  MantissaSteps mantissa;
  bool has_mantissa = false;
  for (; p != end && is_decimal_digit(*p); ++p) {
    if (!mantissa.add_digit(*p - '0')) return std::nullopt;
    has_mantissa = true;
  }
  std::int64_t digits_after_point = 0;
  if (p != end && *p == '.') {
    ++p;
    has_mantissa = true;  // "." alone is a mantissa of value zero
    for (; p != end && is_decimal_digit(*p); ++p) {
      if (!mantissa.add_digit(*p - '0')) return std::nullopt;
      ++digits_after_point;
    }
  }
  if (!has_mantissa) return std::nullopt;

  // Step 3: the optional exponent, from -63 to 63.
  std::int64_t exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    const std::optional<ScannedInteger> scanned =
        scan_integer(std::string_view(p + 1, static_cast<std::size_t>(end - (p + 1))));
    if (!scanned || scanned->value < -63 || scanned->value > 63) return std::nullopt;
    exponent = scanned->value;
    p += 1 + scanned->used;
  }

  // Step 4: the total power of ten. Below -36 it is applied in two steps,
  // first 10^-36; a quotient can never overflow.
  std::int64_t t = exponent - digits_after_point;
  Raw value = mantissa.value();
  if (t < -36) {
    value = scale10_raw(value, -36);
    t += 36;
  }

  // Step 5: the rest of the power; outside -38..38, or on an overflow, the
  // token is invalid. A result below the range is zero and valid.
  if (t < -38 || t > 38) return std::nullopt;
  value = scale10_raw(value, static_cast<int>(t));
  if (value == no_value) return std::nullopt;

  // Step 6: the sign; zero never becomes negative.
  if (negative && !is_zero(value)) value |= raw_sign_bit;
  return ParsedReal6{from_raw_bits(value), static_cast<std::size_t>(p - begin)};
}

// ---------------------------------------------------------------------------
// The short way
// ---------------------------------------------------------------------------

namespace {

// The result made from two whole words, the value's six bytes and two zero
// bytes of padding in the first: the returned object is then written in
// wide stores that its reader can forward, where six bytes pieced together
// from smaller stores and read back as one word stall the processor. Where
// the compiler has vector types (GCC, clang) the two words are joined in a
// vector register: joined on the stack, two 8-byte stores read back as one
// 16-byte load stall in the same way (about a tenth of a parse, measured).
std::optional<ParsedReal6> parsed_from_words(Raw value, std::size_t used) {
  if constexpr (std::endian::native == std::endian::little && sizeof(ParsedReal6) == 16 &&
                offsetof(ParsedReal6, used) == 8) {
#if defined(__GNUC__)
    using TwoWords = std::uint64_t __attribute__((vector_size(16)));
    return std::bit_cast<ParsedReal6>(TwoWords{value, used});
#else
    return std::bit_cast<ParsedReal6>(std::array<std::uint64_t, 2>{value, used});
#endif
  } else {
    return ParsedReal6{from_raw_bits(value), used};
  }
}

// Appends the decimal digits from p on to the mantissa and returns the
// first byte after them. Each byte is taken unsigned and widened before '0'
// is subtracted: a byte outside the digits then lies above 9 (below '0' it
// wraps), one comparison decides, and the mantissa's chain of steps holds no
// sign extension. The bytes are counted from the end, negative while any is
// left, so that the count that steps the loop also ends it.
inline const char* append_digits(const char* p, const char* end, std::uint64_t& mantissa) {
  std::ptrdiff_t i = p - end;
  for (; i != 0; ++i) {
    const std::uint64_t digit = std::uint64_t{static_cast<unsigned char>(end[i])} - '0';
    if (digit > 9) break;
    mantissa = mantissa * 10 + digit;
  }
  return end + i;
}

}  // namespace

// With at most 12 mantissa digits M stays below 10^12 < 2^40, so each step
// M := times_ten(M) + digit is exact and M is the plain integer of the
// digits. An exponent of one or two digits with t from -36 to 38 needs one
// scaling step; its value lies within -63..63 then, since at most 12 digits
// follow the ".". Any token outside these bounds, or not valid, goes to the
// general steps from its first byte.
std::optional<ParsedReal6> parse_real6(std::string_view text) {
  constexpr int most_exact_digits = 12;
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;

  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '+' || *p == '-')) ++p;

  // The digits before and after the "."; more than 12 of them let the
  // integer wrap, but such a token goes to the general steps. (One loop
  // that also takes the "." made fewer instructions but measured about
  // twice as slow on the mixed tokens of the benchmark.)
  std::uint64_t mantissa = 0;
  const char* const first_digit = p;
  p = append_digits(p, end, mantissa);
  int digits = static_cast<int>(p - first_digit);
  int digits_after_point = 0;
  if (p != end && *p == '.') {
    ++p;
    const char* const first_after_point = p;
    p = append_digits(p, end, mantissa);
    digits_after_point = static_cast<int>(p - first_after_point);
    digits += digits_after_point;
  }
  if (digits == 0 || digits > most_exact_digits) return parse_real6_by_steps(text);

  // An exponent letter takes an optional sign and one or two decimal
  // digits, read one by one; a third digit goes to the general steps.
  int exponent = 0;
  if (p != end && (*p | 0x20) == 'e') {
    const char* q = p + 1;
    const bool negative_exponent = q != end && *q == '-';
    if (q != end && (*q == '+' || *q == '-')) ++q;
    const auto digit_at = [end](const char* at) {
      return at == end ? std::uint64_t{10} : std::uint64_t{static_cast<unsigned char>(*at)} - '0';
    };
    const std::uint64_t tens = digit_at(q);
    if (tens > 9) return parse_real6_by_steps(text);
    const std::uint64_t units = digit_at(++q);
    std::uint64_t magnitude = tens;
    if (units <= 9) {
      if (digit_at(++q) <= 9) return parse_real6_by_steps(text);
      magnitude = tens * 10 + units;
    }
    exponent = static_cast<int>(magnitude);
    if (negative_exponent) exponent = -exponent;
    p = q;
  }

  // The exact mantissa scaled in one step, the sign given to the rounding,
  // which leaves a zero without it.
  const int t = exponent - digits_after_point;
  if (t < -36 || t > 38) return parse_real6_by_steps(text);
  Raw value = 0;
  if (mantissa != 0) {
    const int length = std::bit_width(mantissa);
    value = scale10_parts(negative, 128 + length, mantissa << (40 - length), t);
    if (value == no_value) return std::nullopt;
  }
  return parsed_from_words(value, static_cast<std::size_t>(p - begin));
}
