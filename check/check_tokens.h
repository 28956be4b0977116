// Why the report refused a token as a number, in the user's terms. The
// refusal itself is the report's (read_integer, read_real); this only puts
// a name to it, with the program's own scanners (scan_integer, parse_real6)
// telling where the number they read stops.
#ifndef MATRIX_REPORT_CHECK_CHECK_TOKENS_H
#define MATRIX_REPORT_CHECK_CHECK_TOKENS_H

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class TokenFault : std::uint8_t {
  decimal_comma,  // "1,5"
  not_ascii,      // a byte above 127: a no-break space, a typographic minus
  not_whole,      // a real where the header needs a whole number ("3.0")
  integer_range,  // digits beyond the 32-bit whole numbers
  real_range,     // a real beyond the six-byte reals ("2E38", 40 digits)
  exponent,       // "1e", "1E--1", "1E64"
  stops_early,    // a number followed by more bytes ("12x", "1.5.3")
  sign_alone,     // "+", "-"
  bad_start,      // no digit where the number begins ("abc", "e5")
};

struct TokenExplanation {
  TokenFault fault;
  // stops_early: the bytes that form the number; not_ascii: the first byte
  // above 127.
  std::size_t used;
  std::uint8_t byte;
};

// `whole` for a header token (read_integer), else a real (read_real).
TokenExplanation explain_refused_token(std::string_view token, bool whole);

#endif
