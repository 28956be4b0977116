// Field writes on a writing stream, and the two ways a statement ends.
#ifndef MATRIX_REPORT_TEXTIO_FIELD_WRITE_H
#define MATRIX_REPORT_TEXTIO_FIELD_WRITE_H

#include <cstdint>
#include <string_view>

#include "textio/text_stream.h"

// Field writes: text placed right in a field of `width` bytes, never cut.
void write_field(TextStream& s, std::string_view text, std::int16_t width);
void write_string(TextStream& s, std::string_view text, std::int16_t width);
void write_char(TextStream& s, char byte, std::int16_t width);
void write_integer(TextStream& s, std::int32_t value, std::int16_t width);
void write_line_end(TextStream& s);
void end_statement(TextStream& s);

#endif
