#include "check/check_text.h"

#include <cstring>

namespace {

constexpr char hex_digits[] = "0123456789ABCDEF";

}  // namespace

void CheckText::put(std::string_view text) {
  if (text.size() > capacity - size_) {
    size_ = capacity;
    return;
  }
  std::memcpy(bytes_ + size_, text.data(), text.size());
  size_ += text.size();
}

void CheckText::put_number(std::int64_t value) {
  char digits[20];
  std::size_t count = 0;
  std::uint64_t magnitude =
      value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) put('-');
  while (count > 0) put(digits[--count]);
}

void CheckText::put_hex_byte(std::uint8_t byte) {
  put(hex_digits[byte >> 4]);
  put(hex_digits[byte & 0xF]);
}

void CheckText::put_address(ErrorAddress address) {
  put_hex_byte(static_cast<std::uint8_t>(address.segment >> 8));
  put_hex_byte(static_cast<std::uint8_t>(address.segment & 0xFF));
  put(':');
  put_hex_byte(static_cast<std::uint8_t>(address.offset >> 8));
  put_hex_byte(static_cast<std::uint8_t>(address.offset & 0xFF));
}

void CheckText::put_position(InputPosition at) {
  put_number(static_cast<std::int64_t>(at.line));
  put(':');
  put_number(static_cast<std::int64_t>(at.column));
}

void CheckText::put_quoted(std::string_view bytes) {
  put('"');
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte == '"' || byte == '\\') {
      put('\\');
      put(c);
    } else if (byte >= 33 && byte <= 126) {
      put(c);
    } else {
      put("\\x");
      put_hex_byte(byte);
    }
  }
  put('"');
}
