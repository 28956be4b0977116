#include "check/check_tokens.h"

#include <optional>

#include "real6/integer_syntax.h"
#include "real6/real6_text.h"

namespace {

constexpr std::int32_t largest_exponent = 63;

// Where the digits begin: after a sign, and for a whole number after a "$".
std::size_t digits_begin(std::string_view token, bool whole) {
  std::size_t at = 0;
  if (at < token.size() && (token[at] == '+' || token[at] == '-')) ++at;
  if (whole && at < token.size() && token[at] == '$') ++at;
  return at;
}

bool is_hex_digit(char c) {
  return is_decimal_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// A token the integer reader refused.
TokenExplanation explain_whole(std::string_view token) {
  const std::optional<ScannedInteger> scanned = scan_integer(token);
  const std::size_t at = digits_begin(token, true);
  const bool hex = at > 0 && token[at - 1] == '$';
  // The scan fails inside its digits only when the value is too large.
  if (!scanned && at < token.size() &&
      (hex ? is_hex_digit(token[at]) : is_decimal_digit(token[at]))) {
    return {TokenFault::integer_range, 0, 0};
  }
  const std::optional<ParsedReal6> as_real = parse_real6(token);
  if (as_real && as_real->used == token.size()) return {TokenFault::not_whole, 0, 0};
  if (scanned) return {TokenFault::stops_early, scanned->used, 0};
  if (at == token.size() && !hex) return {TokenFault::sign_alone, 0, 0};
  return {TokenFault::bad_start, 0, 0};
}

// A token the real reader refused.
TokenExplanation explain_real(std::string_view token) {
  const std::optional<ParsedReal6> parsed = parse_real6(token);
  if (parsed) return {TokenFault::stops_early, parsed->used, 0};
  const std::size_t at = digits_begin(token, false);
  if (at == token.size() && at > 0) return {TokenFault::sign_alone, 0, 0};
  if (at == token.size() || (!is_decimal_digit(token[at]) && token[at] != '.')) {
    return {TokenFault::bad_start, 0, 0};
  }
  // The mantissa has begun, so the reader failed on the exponent or on the
  // size of the value.
  const std::size_t letter = token.find_first_of("Ee", at);
  if (letter != std::string_view::npos) {
    // Not substr, which may throw: the program goes without exceptions.
    const std::string_view exponent(token.data() + letter + 1, token.size() - letter - 1);
    const std::optional<ScannedInteger> scanned = scan_integer(exponent);
    if (!scanned || scanned->used != exponent.size() || scanned->value < -largest_exponent ||
        scanned->value > largest_exponent) {
      return {TokenFault::exponent, 0, 0};
    }
  }
  return {TokenFault::real_range, 0, 0};
}

}  // namespace

TokenExplanation explain_refused_token(std::string_view token, bool whole) {
  if (token.find(',') != std::string_view::npos) return {TokenFault::decimal_comma, 0, 0};
  for (const char c : token) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte > 127) return {TokenFault::not_ascii, 0, byte};
  }
  return whole ? explain_whole(token) : explain_real(token);
}
