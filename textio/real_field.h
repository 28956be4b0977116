// Real numbers on text streams: the exponent-form field and the real token.
#ifndef MATRIX_REPORT_TEXTIO_REAL_FIELD_H
#define MATRIX_REPORT_TEXTIO_REAL_FIELD_H

#include <cstdint>
#include <string_view>

#include "real6/real6.h"
#include "real6/real6_text.h"
#include "real6/syntax_refusal.h"
#include "textio/text_stream.h"

// The exponent form of `value` with width - 6 significant digits (2 to 11),
// placed in a field of `width` bytes; `decimals` is negative in every call,
// which asks for that form. Stream failures as for write_field.
// The report writes every value to two streams, through the two halves
// below; only the tests write a real in one call.
void write_real(TextStream& s, Real6 value, std::int16_t width, std::int16_t decimals);

// write_real in two halves, for a value that goes to more than one stream:
// the field's text is made once, and each stream gets the same field as
// write_real would write it. Stream failures as for write_field.
Real6Text real_field_text(Real6 value, std::int16_t width);
void write_real_text(TextStream& s, const Real6Text& text, std::int16_t width);

// A whole real token: its value, or the rule that refused it and the byte
// at which it did; bytes after the number are refused as bytes_after.
struct RealToken {
  Real6 value;
  SyntaxRefusal refusal;
};
RealToken real_token(std::string_view token);

// One real token of at most real_token_limit bytes. Yields zero for no
// token (end of the data); a token that real_token refuses stores 106 and
// yields zero.
Real6 read_real(TextStream& s);

#endif
