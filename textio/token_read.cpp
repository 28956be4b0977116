// Cutting the input into tokens, and reading integers from them.
#include "textio/integer_text.h"
#include "textio/text_stream.h"

namespace {

constexpr std::uint8_t end_of_data = 26;

bool is_whitespace(std::uint8_t byte) { return byte <= 32 && byte != end_of_data; }

// The next byte without taking it; refills an exhausted buffer. False at the
// end of the file or after a refused read.
bool peek_byte(TextStream& s, std::uint8_t& byte) {
  if (s.buffer_pos == s.buffer_end) {
    refill_buffer(s);
    if (s.buffer_end == 0) return false;
  }
  byte = s.buffer[s.buffer_pos];
  return true;
}

}  // namespace

std::size_t read_token(TextStream& s, char* token, std::size_t limit) {
  if (io_status != 0) return 0;
  if (s.mode != StreamMode::reading) {
    io_status = code_not_open_for_reading;
    return 0;
  }
  std::uint8_t byte = 0;
  // 1. Skip whitespace. 2. A byte 26 ends the data and stays where it is.
  for (;;) {
    if (!peek_byte(s, byte) || byte == end_of_data) return 0;
    if (!is_whitespace(byte)) break;
    ++s.buffer_pos;
  }
  // 3. Collect token bytes up to the limit; the byte that ends the token
  // stays in the stream.
  std::size_t size = 0;
  while (size < limit) {
    if (!peek_byte(s, byte) || byte <= 32) break;
    token[size++] = static_cast<char>(byte);
    ++s.buffer_pos;
  }
  return size;
}

std::int32_t read_integer(TextStream& s) {
  constexpr std::size_t integer_token_limit = 32;
  char token[integer_token_limit];
  const std::size_t size = read_token(s, token, integer_token_limit);
  if (size == 0) return 0;
  const std::optional<std::int32_t> value = parse_integer(std::string_view(token, size));
  if (!value) {
    io_status = code_invalid_number;
    return 0;
  }
  return *value;
}
