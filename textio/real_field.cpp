/*
 * Formats reals into exponent-form fields and reads them back from tokens. The field's width sets
 * the digits of the text, which write_field then places; reading cuts a token, converts it as a
 * whole and reports a refusal through io_status.
 */
#include "textio/real_field.h"

#include "real6/real6_text.h"
#include "textio/field_write.h"
#include "textio/token_read.h"

void write_real(TextStream& s, Real6 value, std::int16_t width, std::int16_t decimals) {
  // A negative decimals argument selects the exponent form, and the program
  // passes no other; a fixed-point form is not made.
  static_cast<void>(decimals);
  write_real_text(s, real_field_text(value, width), width);
}

Real6Text real_field_text(Real6 value, std::int16_t width) {
  return format_real6(value, real6_text_digits(width));
}

void write_real_text(TextStream& s, const Real6Text& text, std::int16_t width) {
  write_field(s, text.view(), width);
}

RealToken real_token(std::string_view token) {
  const RealScan scan = scan_real6(token);
  if (!scan.read()) return {Real6{}, scan.refusal};
  if (scan.used != token.size()) return {Real6{}, refused(SyntaxRule::bytes_after, scan.used)};
  return {scan.value, not_refused};
}

Real6 read_real(TextStream& s) {
  constexpr Real6 zero{};
  char token[real_token_limit];
  const std::size_t size = read_token(s, token, real_token_limit);
  // No code is stored here, so at the end of the data the caller gets the same zero as for a token
  // "0".
  if (size == 0) return zero;
  const RealToken read = real_token(std::string_view(token, size));
  if (read.refusal.rule != SyntaxRule::none) {
    io_status = code_invalid_number;
    return zero;
  }
  return read.value;
}
