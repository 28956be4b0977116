/*
 * Pads text on the left to its field width and appends it to the stream's buffer; a line or
 * statement end then hands the buffer on at once for a device or the screen, while a disk file
 * waits for a full block or its close.
 */
#include "textio/field_write.h"

#include "base/decimal_text.h"

namespace {

constexpr std::string_view spaces =
    "                                                                ";

void append_spaces(TextStream& s, std::size_t count) {
  do {
    const std::size_t part = count < spaces.size() ? count : spaces.size();
    append_bytes(s, std::string_view(spaces.data(), part));
    count -= part;
  } while (count > 0 && io_status == 0);
}

bool hands_on_per_statement(const TextStream& s) {
  return s.kind == StreamKind::device || s.kind == StreamKind::screen_driver;
}

}  // namespace

void write_field(TextStream& s, std::string_view text, std::int16_t width) {
  // The sign is tested before the cast, which would turn a negative width into a huge count. Width
  // 6 with "-12" puts three spaces first.
  if (width > 0 && static_cast<std::size_t>(width) > text.size()) {
    append_spaces(s, static_cast<std::size_t>(width) - text.size());
  }
  append_bytes(s, text);
}

void write_string(TextStream& s, std::string_view text, std::int16_t width) {
  // An empty text in no field is no write at all: no check, no code.
  if (text.empty() && width <= 0) return;
  write_field(s, text, width);
}

void write_char(TextStream& s, char byte, std::int16_t width) {
  write_field(s, std::string_view(&byte, 1), width);
}

void write_integer(TextStream& s, std::int32_t value, std::int16_t width) {
  const DecimalText text = decimal_text(value);
  write_field(s, text.view(), width);
}

void write_line_end(TextStream& s) {
  // Taken before the append, so a code stored earlier keeps the buffer from being flushed.
  const bool goes_ahead = io_status == 0 && s.mode == StreamMode::writing;
  append_bytes(s, "\r\n");
  if (goes_ahead && hands_on_per_statement(s)) flush_buffer(s);
}

void end_statement(TextStream& s) {
  if (io_status == 0 && s.mode == StreamMode::writing && hands_on_per_statement(s)) {
    flush_buffer(s);
  }
}
