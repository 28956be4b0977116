// The integer syntax of the input file: an optional sign, then decimal
// digits or "$" and hexadecimal digits. The integer reader takes a whole
// token this way, and the exponent of a real token is one such integer.
#ifndef MATRIX_REPORT_REAL6_INTEGER_SYNTAX_H
#define MATRIX_REPORT_REAL6_INTEGER_SYNTAX_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

struct ScannedInteger {
  std::int32_t value;
  std::size_t used;  // bytes of the text that form the integer
};

// The one decimal-digit test of the input syntax, for integers and reals.
inline bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }

namespace integer_syntax_detail {

inline constexpr std::uint64_t digit_limit = std::uint64_t{1} << 28;

// Value of a hexadecimal digit, or -1.
inline int hex_digit_value(char c) {
  if (is_decimal_digit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace integer_syntax_detail

// Scans `text` up to the first byte that is not a digit of its base. Fails
// (empty optional) on a sign or "$" with no digit after it, on a digit whose
// predecessor value is 2^28 or more (so that no value passes 2^32), and on a
// decimal value outside the signed 32-bit range. Hexadecimal values keep
// their 32 bits, so $FFFFFFFF is -1, and a "-" negates them in two's
// complement.
inline std::optional<ScannedInteger> scan_integer(std::string_view text) {
  using namespace integer_syntax_detail;
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;

  // Step 1: an optional sign.
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }

  // Step 2: "$" and hexadecimal digits; the value keeps its 32 bits.
  if (p != end && *p == '$') {
    ++p;
    std::uint32_t value = 0;
    const char* first = p;
    for (int d = 0; p != end && (d = hex_digit_value(*p)) >= 0; ++p) {
      if (value >= digit_limit) return std::nullopt;
      value = value * 16 + static_cast<std::uint32_t>(d);
    }
    if (p == first) return std::nullopt;
    if (negative) value = 0u - value;
    return ScannedInteger{static_cast<std::int32_t>(value), static_cast<std::size_t>(p - begin)};
  }

  // Step 3: decimal digits; the signed result must fit in 32 bits.
  std::uint64_t value = 0;
  const char* first = p;
  for (; p != end && is_decimal_digit(*p); ++p) {
    if (value >= digit_limit) return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  if (p == first) return std::nullopt;
  const std::int64_t signed_value =
      negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
  if (signed_value < INT32_MIN || signed_value > INT32_MAX) return std::nullopt;
  return ScannedInteger{static_cast<std::int32_t>(signed_value),
                        static_cast<std::size_t>(p - begin)};
}

#endif
