// parse_real6 over any token of up to 64 bytes (longer inputs are refused).
//
// The token's shape is worked out here from the grammar alone (sign,
// mantissa, optional exponent of -63 to 63 in the integer syntax), with the
// two numbers that decide the range: the total power of ten t and the count
// of significant mantissa digits. The parser must refuse every token that
// breaks the grammar or lies surely outside the range, accept every token
// that lies surely inside it, and give a value that prints well and reads
// back to the same text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "real6/real6.h"
#include "real6/real6_text.h"
#include "textio/integer_text.h"

namespace {

constexpr std::size_t real_token_limit = 64;

struct TokenShape {
  bool valid;
  int significant_digits;  // mantissa digits after its leading zeros
  int t;                   // exponent minus the digits after the point
};

TokenShape shape_of(std::string_view token) {
  TokenShape shape{false, 0, 0};
  std::size_t p = 0;
  if (p < token.size() && (token[p] == '+' || token[p] == '-')) ++p;
  bool has_mantissa = false;
  bool past_leading_zeros = false;
  const auto take_digit = [&] {
    past_leading_zeros = past_leading_zeros || token[p] != '0';
    if (past_leading_zeros) ++shape.significant_digits;
    ++p;
    has_mantissa = true;
  };
  while (p < token.size() && fuzz_is_digit(token[p])) take_digit();
  int digits_after_point = 0;
  if (p < token.size() && token[p] == '.') {
    ++p;
    has_mantissa = true;
    while (p < token.size() && fuzz_is_digit(token[p])) {
      take_digit();
      ++digits_after_point;
    }
  }
  if (!has_mantissa) return shape;
  int exponent = 0;
  if (p < token.size() && (token[p] == 'E' || token[p] == 'e')) {
    const std::optional<std::int32_t> value = parse_integer(token.substr(p + 1));
    if (!value || *value < -63 || *value > 63) return shape;
    exponent = *value;
    p = token.size();
  }
  shape.valid = p == token.size();
  shape.t = exponent - digits_after_point;
  return shape;
}

// Inside the range whatever the rounding: the value is below 10^37 and its
// digits, the point left out, form a number below 10^38.
bool surely_in_range(const TokenShape& s) {
  return s.valid && s.t >= -74 && s.t <= 38 && s.significant_digits <= 38 &&
         s.significant_digits + s.t <= 37;
}

// Outside it: t beyond -74..38, 40 or more significant digits, or a value
// of at least 10^39.
bool surely_refused(const TokenShape& s) {
  return !s.valid || s.t < -74 || s.t > 38 || s.significant_digits >= 40 ||
         s.significant_digits + s.t >= 40;
}

bool accepted(const std::optional<ParsedReal6>& parsed, std::string_view token) {
  return parsed.has_value() && parsed->used == token.size();
}

bool sign_bit(Real6 v) { return (v.bytes[5] & 0x80) != 0; }

bool same_magnitude(Real6 a, Real6 b) {
  for (int i = 0; i < 5; ++i) {
    if (a.bytes[i] != b.bytes[i]) return false;
  }
  return (a.bytes[5] & 0x7F) == (b.bytes[5] & 0x7F);
}

// The decimal exponent k printed in a 17-byte text.
int printed_exponent(std::string_view text) {
  const int magnitude = (text[15] - '0') * 10 + (text[16] - '0');
  return text[14] == '-' ? -magnitude : magnitude;
}

void check_value(std::string_view token, const TokenShape& shape, Real6 v) {
  const bool negative_token = token[0] == '-';
  if (shape.significant_digits == 0) fuzz_require(real6_is_zero(v), "zero mantissa", token);
  // At least 10^-38, or below 10^-40: far from the smallest magnitude.
  const int leading_power = shape.significant_digits - 1 + shape.t;
  if (shape.significant_digits > 0 && leading_power >= -38) {
    fuzz_require(!real6_is_zero(v), "a value of 1E-38 or more is not zero", token);
    const int k = printed_exponent(format_real6(v, 11).view());
    fuzz_require(k >= leading_power - 1 && k <= leading_power + 1,
                 "printed exponent near the token's", token);
  }
  if (shape.significant_digits > 0 && leading_power <= -41) {
    fuzz_require(real6_is_zero(v), "a value below 1E-40 is zero", token);
  }
  fuzz_require(sign_bit(v) == (negative_token && !real6_is_zero(v)),
               "sign bit set for a non-zero value after a minus, never else", token);
  // A sign only sets the sign bit: the rest of the token gives the magnitude.
  if (token[0] == '-' || token[0] == '+') {
    const std::string_view unsigned_token = token.substr(1);
    const std::optional<ParsedReal6> magnitude = parse_real6(unsigned_token);
    fuzz_require(accepted(magnitude, unsigned_token), "the token without its sign is valid", token);
    fuzz_require(same_magnitude(magnitude->value, v), "the sign leaves the magnitude", token);
  }
  check_real_text(v, token);
  check_real_round_trip(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > real_token_limit) return -1;  // no real token is longer
  const std::string_view token(reinterpret_cast<const char*>(data), size);
  const TokenShape shape = shape_of(token);
  const std::optional<ParsedReal6> parsed = parse_real6(token);

  if (parsed) {
    fuzz_require(parsed->used >= 1 && parsed->used <= size, "used bytes within the token", token);
    // The bytes reported as used form a number of their own, of the same value.
    if (parsed->used < size) {
      const std::string_view used = token.substr(0, parsed->used);
      const std::optional<ParsedReal6> prefix = parse_real6(used);
      fuzz_require(accepted(prefix, used) && same_magnitude(prefix->value, parsed->value) &&
                       sign_bit(prefix->value) == sign_bit(parsed->value),
                   "the used bytes alone give the same value", token);
    }
  }
  if (surely_in_range(shape)) fuzz_require(accepted(parsed, token), "token accepted", token);
  if (surely_refused(shape)) fuzz_require(!accepted(parsed, token), "token refused", token);
  if (accepted(parsed, token)) check_value(token, shape, parsed->value);
  return 0;
}
