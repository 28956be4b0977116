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

// Scans `text` up to the first byte that is not a digit of its base. Fails
// (empty optional) on a sign or "$" with no digit after it, on a digit whose
// predecessor value is 2^28 or more (so that no value passes 2^32), and on a
// decimal value outside the signed 32-bit range. Hexadecimal values keep
// their 32 bits, so $FFFFFFFF is -1, and a "-" negates them in two's
// complement.
std::optional<ScannedInteger> scan_integer(std::string_view text);

#endif
