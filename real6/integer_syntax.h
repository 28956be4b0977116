// The integer syntax of the input file: an optional sign, then decimal
// digits or "$" and hexadecimal digits. The integer reader takes a whole
// token this way, and the exponent of a real token is one such integer.
#ifndef MATRIX_REPORT_REAL6_INTEGER_SYNTAX_H
#define MATRIX_REPORT_REAL6_INTEGER_SYNTAX_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "real6/input_syntax.h"
#include "real6/syntax_refusal.h"

struct IntegerScan {
  std::int32_t value;
  std::uint32_t used;  // bytes of the text that form the integer
  SyntaxRefusal refusal;
  bool read() const { return refusal.rule == SyntaxRule::none; }
};

// Scans `text` up to the first byte that is not a digit of its base. Refuses
// a sign or "$" with no digit after it, a digit whose predecessor value is
// integer_digit_limit or more, and a decimal value outside the signed
// 32-bit range. Hexadecimal values keep their 32 bits, so $FFFFFFFF is -1,
// and a "-" negates them in two's complement.
inline IntegerScan scan_integer(std::string_view text) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;
  const auto refuse = [begin](SyntaxRule rule, const char* at) {
    return IntegerScan{0, 0, refused(rule, static_cast<std::size_t>(at - begin))};
  };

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
      if (value >= integer_digit_limit) return refuse(SyntaxRule::integer_range, p);
      value = value * 16 + static_cast<std::uint32_t>(d);
    }
    if (p == first) return refuse(SyntaxRule::hex_digit_needed, p);
    if (negative) value = 0u - value;
    return IntegerScan{static_cast<std::int32_t>(value), static_cast<std::uint32_t>(p - begin),
                       not_refused};
  }

  // Step 3: decimal digits; the signed result must fit in 32 bits.
  std::uint64_t value = 0;
  const char* first = p;
  for (; p != end && is_decimal_digit(*p); ++p) {
    if (value >= integer_digit_limit) return refuse(SyntaxRule::integer_range, p);
    value = value * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  if (p == first) return refuse(SyntaxRule::digit_needed, p);
  const std::int64_t signed_value =
      negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
  if (signed_value < INT32_MIN || signed_value > INT32_MAX) {
    return refuse(SyntaxRule::integer_range, p);
  }
  return IntegerScan{static_cast<std::int32_t>(signed_value), static_cast<std::uint32_t>(p - begin),
                     not_refused};
}

#endif
