// A whole integer token of the input file, read by the integer syntax.
#ifndef MATRIX_REPORT_TEXTIO_INTEGER_TEXT_H
#define MATRIX_REPORT_TEXTIO_INTEGER_TEXT_H

#include <cstdint>
#include <optional>
#include <string_view>

#include "real6/syntax_refusal.h"

// An optional sign, then decimal digits or "$" and hexadecimal digits,
// using the whole token (real6/integer_syntax.h): its value, or the rule
// that refused it and the byte at which it did; bytes after the integer
// are refused as bytes_after.
struct IntegerToken {
  std::int32_t value;
  SyntaxRefusal refusal;
};
IntegerToken integer_token(std::string_view token);

// integer_token as a value or nothing (empty optional for a refusal).
std::optional<std::int32_t> parse_integer(std::string_view token);

#endif
