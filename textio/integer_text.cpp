#include "textio/integer_text.h"

#include "real6/integer_syntax.h"

std::optional<std::int32_t> parse_integer(std::string_view token) {
  const std::optional<ScannedInteger> scanned = scan_integer(token);
  if (!scanned || scanned->used != token.size()) return std::nullopt;
  return scanned->value;
}
