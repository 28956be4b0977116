/*
 * Joins the Real6 conversions to the text streams: writing formats first and then pads through
 * write_field, reading takes one token and parses it.
 */
#include "textio/real_field.h"

#include "real6/real6_text.h"

void write_real(TextStream& s, Real6 value, std::int16_t width, std::int16_t decimals) {
  write_real_text(s, real_field_text(value, width, decimals), width);
}

Real6Text real_field_text(Real6 value, std::int16_t width, std::int16_t decimals) {
  return format_real6(value, real6_text_digits(width, decimals));
}

void write_real_text(TextStream& s, const Real6Text& text, std::int16_t width) {
  write_field(s, text.view(), width);
}

Real6 read_real(TextStream& s) {
  constexpr Real6 zero{};
  char token[real_token_limit];
  const std::size_t size = read_token(s, token, real_token_limit);
  // Also reached with a code already stored, which stays as it is.
  if (size == 0) return zero;
  const std::optional<ParsedReal6> parsed = parse_real6(std::string_view(token, size));
  // A valid start is not enough: the parse must use the whole token.
  if (!parsed || parsed->used != size) {
    io_status = code_invalid_number;
    return zero;
  }
  return parsed->value;
}
