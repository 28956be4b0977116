/*
 * Turns numbers, addresses, positions and raw bytes into text in one fixed buffer. Whatever the
 * kind, the bytes end up in put(std::string_view), the one place that checks for room, so the
 * other methods can put a line piece by piece. put_form walks its form from left to right and
 * hands each part to the method for its kind.
 */
#include "check/check_text.h"

#include <cstring>

#include "base/address_text.h"
#include "base/decimal_text.h"

void CheckText::put(std::string_view text) {
  if (full_) return;
  // size_ never exceeds capacity, so the subtraction cannot wrap, as adding the two sizes could.
  if (text.size() > capacity - size_) {
    full_ = true;
    // Takes back the pieces of the unfinished line already put; full_ then refuses everything
    // until clear().
    size_ = line_start_;
    return;
  }
  std::memcpy(bytes_ + size_, text.data(), text.size());
  size_ += text.size();
  const std::size_t last_line_end = text.rfind('\n');
  if (last_line_end != std::string_view::npos) {
    // size_ already counts the text: with 10 bytes before "ab\ncd", 15 - 5 + 2 + 1 = 13, the place
    // of the "c".
    line_start_ = size_ - text.size() + last_line_end + 1;
  }
}

void CheckText::put_number(std::int64_t value) { put(decimal_text(value).view()); }

void CheckText::put_count(std::int64_t value, std::string_view one, std::string_view many) {
  put_number(value);
  put(value == 1 ? one : many);
}

void CheckText::put_hex_byte(std::uint8_t byte) {
  char digits[2];
  put_hex_digits(byte, 2, digits);
  put(std::string_view(digits, 2));
}

void CheckText::put_address(ErrorAddress address) {
  put(address_text(address.segment, address.offset).view());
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

void CheckText::put_form(std::string_view form, std::initializer_list<FormPart> parts) {
  const FormPart* part = parts.begin();
  for (std::size_t at = 0; at < form.size();) {
    const std::size_t mark = form.find("{}", at);
    // Once the parts run out, any "{}" left goes out as it stands.
    if (mark == std::string_view::npos || part == parts.end()) {
      put(std::string_view(form.data() + at, form.size() - at));
      return;
    }
    put(std::string_view(form.data() + at, mark - at));
    switch (part->kind()) {
      case FormPart::Kind::number:
        put_number(part->number());
        break;
      case FormPart::Kind::text:
        put(part->text());
        break;
      case FormPart::Kind::quoted:
        put_quoted(part->text());
        break;
      case FormPart::Kind::hex:
        for (std::size_t i = 0; i < part->text().size(); ++i) {
          if (i > 0) put(' ');
          put_hex_byte(static_cast<std::uint8_t>(part->text()[i]));
        }
        break;
      case FormPart::Kind::position:
        put_position(part->at());
        break;
      case FormPart::Kind::address:
        put_address(part->address());
        break;
    }
    ++part;
    at = mark + 2;
  }
}
