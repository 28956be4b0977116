// Why the report refused a token as a number, in the user's terms. The
// refusal and its reason are the report's own readers' (integer_token,
// real_token: the rule that refused the token and the byte at which it
// did); this only puts a name to them, and to a notation from elsewhere
// found at the byte where the reader stopped.
#ifndef MATRIX_REPORT_CHECK_CHECK_TOKENS_H
#define MATRIX_REPORT_CHECK_CHECK_TOKENS_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check/check_named_bytes.h"
#include "real6/syntax_refusal.h"

enum class TokenFault : std::uint8_t {
  decimal_comma,    // "1,5"
  separator,        // "1,2,3", ";5": a separator between values in place of a blank
  not_ascii,        // a byte above 127: a no-break space, a typographic minus
  not_whole,        // a real where the header needs a whole number ("3.0")
  integer_range,    // digits beyond the 32-bit whole numbers
  too_many_digits,  // more digits than one whole number of the report holds
  real_range,       // a real beyond the six-byte reals ("2E38")
  scale,            // a power of ten beyond the reader's ("0E39", 70 decimals and "E-10")
  exponent,         // "1e", "1E--1", "1E64"
  stops_early,      // a number followed by more bytes ("12x", "1.5.3")
  sign_alone,       // "+", "-"
  dollar_alone,     // "$", "$G" in the header
  bad_start,        // no digit where the number begins ("abc", "e5")
};

struct TokenExplanation {
  TokenFault fault;
  // stops_early: the bytes that form the number; not_ascii: the first byte
  // above 127.
  std::size_t used;
  std::uint8_t byte;
  // not_ascii: what the bytes are, when the table knows them; else null.
  const NamedBytes* named;
  // separator, and stops_early or bad_start at a separator: that byte;
  // else 0.
  char separator;
  // scale: the power of ten that the point and the exponent give.
  std::int64_t power;
};

// `whole` for a header token (read_integer), else a real (read_real): the
// reader's own refusal of the token.
SyntaxRefusal refusal_of(std::string_view token, bool whole);

// `whole` as for refusal_of.
TokenExplanation explain_refused_token(std::string_view token, bool whole);

// Whether the reader's limit, and nothing in the token, made `piece` fail:
// the number it begins goes on past its last byte.
bool refused_for_its_end(std::string_view piece, bool whole);

#endif
