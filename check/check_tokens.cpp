#include "check/check_tokens.h"

#include <cstring>
#include <optional>

#include "real6/integer_syntax.h"
#include "real6/real6_text.h"

namespace {

constexpr std::int32_t largest_exponent = 63;
// The powers of ten the real reader applies to a token's digits.
constexpr std::int64_t least_power = -74;
constexpr std::int64_t greatest_power = 38;
// Bytes that people put between values in place of a blank.
constexpr std::string_view separators = ",;:|";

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

char separator_at(std::string_view token, std::size_t at) {
  return at < token.size() && separators.find(token[at]) != std::string_view::npos ? token[at]
                                                                                   : '\0';
}

TokenExplanation fault_of(TokenFault fault) { return {fault, 0, 0, nullptr, '\0', 0}; }

TokenExplanation stopping_early(std::string_view token, std::size_t used) {
  return {TokenFault::stops_early, used, 0, nullptr, separator_at(token, used), 0};
}

TokenExplanation bad_start_at(std::string_view token, std::size_t at) {
  return {TokenFault::bad_start, 0, 0, nullptr, separator_at(token, at), 0};
}

// A comma with a digit on either side, and no other: a decimal comma. Any
// other comma stands between values.
TokenExplanation comma_fault(std::string_view token) {
  const std::size_t comma = token.find(',');
  const bool decimal = comma > 0 && comma + 1 < token.size() &&
                       token.find(',', comma + 1) == std::string_view::npos &&
                       is_decimal_digit(token[comma - 1]) && is_decimal_digit(token[comma + 1]);
  if (decimal) return fault_of(TokenFault::decimal_comma);
  return {TokenFault::separator, 0, 0, nullptr, ',', 0};
}

// The first byte above 127, named where the table knows the bytes there.
TokenExplanation non_ascii_fault(std::string_view token, std::size_t at) {
  const std::string_view rest(token.data() + at, token.size() - at);
  for (const NamedBytes& named : named_bytes_table) {
    if (rest.size() >= named.bytes.size() &&
        std::memcmp(rest.data(), named.bytes.data(), named.bytes.size()) == 0) {
      return {TokenFault::not_ascii, 0, static_cast<std::uint8_t>(token[at]), &named, '\0', 0};
    }
  }
  return {TokenFault::not_ascii, 0, static_cast<std::uint8_t>(token[at]), nullptr, '\0', 0};
}

// A token the integer reader refused.
TokenExplanation explain_whole(std::string_view token) {
  const std::optional<ScannedInteger> scanned = scan_integer(token);
  const std::size_t at = digits_begin(token, true);
  const bool hex = at > 0 && token[at - 1] == '$';
  // The scan fails inside its digits only when the value is too large.
  if (!scanned && at < token.size() &&
      (hex ? is_hex_digit(token[at]) : is_decimal_digit(token[at]))) {
    return fault_of(TokenFault::integer_range);
  }
  const std::optional<ParsedReal6> as_real = parse_real6(token);
  if (as_real && as_real->used == token.size()) return fault_of(TokenFault::not_whole);
  if (scanned) return stopping_early(token, scanned->used);
  if (hex) return fault_of(TokenFault::dollar_alone);
  if (at == token.size()) return fault_of(TokenFault::sign_alone);
  return bad_start_at(token, at);
}

// A real whose mantissa and exponent are well formed but which the reader
// refused all the same: too many digits for one whole number, a power of
// ten beyond the reader's, or a value beyond the reals.
TokenExplanation explain_real_size(std::string_view token, std::size_t at) {
  // The mantissa's digits without the point, as the reader gathers them.
  char digits[64];
  std::size_t count = 0;
  std::int64_t after_point = 0;
  bool point = false;
  bool nonzero = false;
  std::size_t p = at;
  for (; p < token.size(); ++p) {
    if (is_decimal_digit(token[p])) {
      if (count < sizeof digits) digits[count++] = token[p];
      nonzero = nonzero || token[p] != '0';
      after_point += point ? 1 : 0;
    } else if (token[p] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (count > 0 && !parse_real6(std::string_view(digits, count))) {
    return fault_of(TokenFault::too_many_digits);
  }
  std::int64_t power = -after_point;
  if (p < token.size()) {
    // An exponent the reader took, or the token would have failed on it.
    const std::string_view exponent(token.data() + p + 1, token.size() - p - 1);
    power += scan_integer(exponent).value_or(ScannedInteger{0, 0}).value;
  }
  if (power < least_power || (power > greatest_power && !nonzero)) {
    return {TokenFault::scale, 0, 0, nullptr, '\0', power};
  }
  return fault_of(TokenFault::real_range);
}

// A token the real reader refused.
TokenExplanation explain_real(std::string_view token) {
  const std::optional<ParsedReal6> parsed = parse_real6(token);
  if (parsed) return stopping_early(token, parsed->used);
  const std::size_t at = digits_begin(token, false);
  if (at == token.size() && at > 0) return fault_of(TokenFault::sign_alone);
  if (at == token.size() || (!is_decimal_digit(token[at]) && token[at] != '.')) {
    return bad_start_at(token, at);
  }
  // The mantissa has begun, so the reader failed on the exponent or on the
  // size of the value.
  const std::size_t letter = token.find_first_of("Ee", at);
  if (letter != std::string_view::npos) {
    // Not substr, which may throw: the program goes without exceptions.
    const std::string_view exponent(token.data() + letter + 1, token.size() - letter - 1);
    const std::optional<ScannedInteger> scanned = scan_integer(exponent);
    if (!scanned || scanned->value < -largest_exponent || scanned->value > largest_exponent) {
      return fault_of(TokenFault::exponent);
    }
  }
  return explain_real_size(token, at);
}

}  // namespace

TokenExplanation explain_refused_token(std::string_view token, bool whole) {
  if (token.find(',') != std::string_view::npos) return comma_fault(token);
  for (std::size_t at = 0; at < token.size(); ++at) {
    if (static_cast<std::uint8_t>(token[at]) > 127) return non_ascii_fault(token, at);
  }
  return whole ? explain_whole(token) : explain_real(token);
}

bool refused_for_its_end(std::string_view piece, bool whole) {
  char longer[65];
  if (piece.size() + 1 > sizeof longer) return false;
  std::memcpy(longer, piece.data(), piece.size());
  longer[piece.size()] = '0';
  const std::string_view next(longer, piece.size() + 1);
  if (whole) {
    const std::optional<ScannedInteger> scanned = scan_integer(next);
    return scanned && scanned->used == next.size();
  }
  const std::optional<ParsedReal6> parsed = parse_real6(next);
  return parsed && parsed->used == next.size();
}
