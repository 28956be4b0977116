#include "textio/integer_text.h"

namespace {

// A digit may be taken only while the value is below 2^28, so that no
// value can pass 2^32 in either base.
constexpr std::uint64_t digit_limit = std::uint64_t{1} << 28;

int digit_value(char c, unsigned base) {
  int value = -1;
  if (c >= '0' && c <= '9') {
    value = c - '0';
  } else if (c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  } else if (c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  }
  return value >= 0 && static_cast<unsigned>(value) < base ? value : -1;
}

}  // namespace

std::optional<std::int32_t> parse_integer(std::string_view token) {
  std::size_t at = 0;
  // 1. Sign.
  bool negative = false;
  if (at < token.size() && (token[at] == '+' || token[at] == '-')) {
    negative = token[at] == '-';
    ++at;
  }
  // 2. Base.
  unsigned base = 10;
  if (at < token.size() && token[at] == '$') {
    base = 16;
    ++at;
  }
  if (at == token.size()) return std::nullopt;
  // 3. Digits, all of the rest.
  std::uint64_t value = 0;
  for (; at < token.size(); ++at) {
    const int digit = digit_value(token[at], base);
    if (digit < 0 || value >= digit_limit) return std::nullopt;
    value = value * base + static_cast<unsigned>(digit);
  }
  // 4. Hexadecimal keeps its 32 bits; decimal must fit the signed range.
  if (base == 16) {
    std::uint32_t bits = static_cast<std::uint32_t>(value);
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
  }
  const std::int64_t signed_value =
      negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
  if (signed_value < INT32_MIN || signed_value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(signed_value);
}

IntegerText format_integer(std::int32_t value) {
  char reversed[integer_text_size];
  std::size_t count = 0;
  // The magnitude as unsigned, so that -2^31 has one.
  std::uint32_t magnitude =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  do {
    reversed[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  IntegerText text{};
  if (value < 0) text.bytes[text.size++] = '-';
  while (count > 0) text.bytes[text.size++] = reversed[--count];
  return text;
}
