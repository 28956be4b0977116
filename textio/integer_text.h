// The integer syntax of the input file and the decimal text of integers.
#ifndef MATRIX_REPORT_TEXTIO_INTEGER_TEXT_H
#define MATRIX_REPORT_TEXTIO_INTEGER_TEXT_H

#include <cstdint>
#include <optional>
#include <string_view>

// An optional sign, then decimal digits or "$" and hexadecimal digits,
// using the whole token. Fails (empty optional) on any other byte, on a
// digit that would take the value past 2^32, and on a decimal value outside
// the signed 32-bit range. Hexadecimal values keep their 32 bits, so $FFFFFFFF
// is -1.
std::optional<std::int32_t> parse_integer(std::string_view token);

#endif
