#include "check/check_tokens.h"

#include <cstring>

#include "real6/input_syntax.h"
#include "textio/integer_text.h"
#include "textio/real_field.h"

namespace {

// Bytes that people put between values in place of a blank.
constexpr std::string_view separators = ",;:|";

char separator_at(std::string_view token, std::size_t at) {
  return at < token.size() && separators.find(token[at]) != std::string_view::npos ? token[at]
                                                                                   : '\0';
}

TokenExplanation fault_of(TokenFault fault) { return {fault, 0, 0, nullptr, '\0', 0}; }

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

// The scanner's refusal in the check's terms. Where the scan stopped at
// the start of the number's digits, a token that ends there is a sign
// alone.
TokenExplanation fault_of_refusal(std::string_view token, const SyntaxRefusal& refusal) {
  const std::size_t at = refusal.at;
  switch (refusal.rule) {
    case SyntaxRule::none:
      break;
    case SyntaxRule::digit_needed:
      if (at == token.size()) return fault_of(TokenFault::sign_alone);
      return {TokenFault::bad_start, 0, 0, nullptr, separator_at(token, at), 0};
    case SyntaxRule::hex_digit_needed:
      return fault_of(TokenFault::dollar_alone);
    case SyntaxRule::integer_range:
      return fault_of(TokenFault::integer_range);
    case SyntaxRule::bytes_after:
      return {TokenFault::stops_early, at, 0, nullptr, separator_at(token, at), 0};
    case SyntaxRule::exponent_syntax:
    case SyntaxRule::exponent_range:
      return fault_of(TokenFault::exponent);
    case SyntaxRule::mantissa_range:
      return fault_of(TokenFault::too_many_digits);
    case SyntaxRule::power_range:
      return {TokenFault::scale, 0, 0, nullptr, '\0', refusal.power};
    case SyntaxRule::value_range:
      return fault_of(TokenFault::real_range);
  }
  return fault_of(TokenFault::bad_start);
}

}  // namespace

SyntaxRefusal refusal_of(std::string_view token, bool whole) {
  return whole ? integer_token(token).refusal : real_token(token).refusal;
}

TokenExplanation explain_refused_token(std::string_view token, bool whole) {
  const SyntaxRefusal refusal = refusal_of(token, whole);
  // A comma, or a byte above 127, where the reader stopped.
  if (refusal.at < token.size()) {
    if (token[refusal.at] == ',') return comma_fault(token);
    if (static_cast<std::uint8_t>(token[refusal.at]) > 127) {
      return non_ascii_fault(token, refusal.at);
    }
  }
  // A header value that the real reader takes whole is a real where a
  // whole number must be; one too large for the whole numbers is that.
  if (whole && refusal.rule != SyntaxRule::integer_range &&
      real_token(token).refusal.rule == SyntaxRule::none) {
    return fault_of(TokenFault::not_whole);
  }
  return fault_of_refusal(token, refusal);
}

bool refused_for_its_end(std::string_view piece, bool whole) {
  char longer[real_token_limit + 1];
  if (piece.size() + 1 > sizeof longer) return false;
  std::memcpy(longer, piece.data(), piece.size());
  longer[piece.size()] = '0';
  return refusal_of(std::string_view(longer, piece.size() + 1), whole).rule == SyntaxRule::none;
}
