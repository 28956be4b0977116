/*
 * Turns a whole token into a 32-bit integer and an integer into text held by value; callers do the
 * stream work.
 */
#include "textio/integer_text.h"

#include "real6/integer_syntax.h"

std::optional<std::int32_t> parse_integer(std::string_view token) {
  const std::optional<ScannedInteger> scanned = scan_integer(token);
  if (!scanned || scanned->used != token.size()) return std::nullopt;
  return scanned->value;
}

IntegerText format_integer(std::int32_t value) {
  char reversed[integer_text_size];
  std::size_t count = 0;
  // The magnitude as unsigned, so that -2^31 has one.
  std::uint32_t magnitude =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  // Digits come lowest first, 305 as 5, 0, 3, so they are copied backwards below; the do loop
  // gives zero its one digit.
  do {
    reversed[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  IntegerText text{};
  if (value < 0) text.bytes[text.size++] = '-';
  while (count > 0) text.bytes[text.size++] = reversed[--count];
  return text;
}
