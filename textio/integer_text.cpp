/*
 * Converts a token through scan_integer and accepts it only when the scan used every byte: "12x"
 * is refused at byte 2, not read as 12.
 */
#include "textio/integer_text.h"

#include "real6/integer_syntax.h"

IntegerToken integer_token(std::string_view token) {
  const IntegerScan scanned = scan_integer(token);
  if (!scanned.read()) return {0, scanned.refusal};
  if (scanned.used != token.size()) return {0, refused(SyntaxRule::bytes_after, scanned.used)};
  return {scanned.value, not_refused};
}

std::optional<std::int32_t> parse_integer(std::string_view token) {
  const IntegerToken read = integer_token(token);
  if (read.refusal.rule != SyntaxRule::none) return std::nullopt;
  return read.value;
}
