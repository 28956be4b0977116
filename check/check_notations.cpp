/*
 * Turns the byte at which a number was refused into advice on how to write it. Each recogniser
 * tests that byte for one foreign notation, builds a respelled token in a Candidate and passes it
 * to put_candidate, which writes only if refusal_of finds nothing wrong with it. A false result
 * leaves the diagnosis untouched, so put_notation_advice can go on to the next one.
 */
#include "check/check_notations.h"

#include <cstdint>
#include <cstring>

#include "base/decimal_text.h"
#include "check/check_lines.h"
#include "check/check_texts.h"
#include "check/check_tokens.h"
#include "real6/input_syntax.h"

namespace {

namespace say = check_text;

// A token changed in one place, as long as the longest token.
struct Candidate {
  char bytes[real_token_limit + 16];
  std::size_t size = 0;

  bool add(std::string_view part) {
    // The subtraction cannot wrap, since size never exceeds the capacity; a part that does not fit
    // is left out whole.
    if (part.size() > sizeof bytes - size) return false;
    std::memcpy(bytes + size, part.data(), part.size());
    size += part.size();
    return true;
  }
  std::string_view view() const { return {bytes, size}; }
};

std::string_view before(std::string_view token, std::size_t at) { return {token.data(), at}; }
// An `at` equal to the token's size gives an empty view; a larger one would wrap the length.
std::string_view after(std::string_view token, std::size_t at) {
  return {token.data() + at, token.size() - at};
}

// "; <why>: write "<candidate>" instead", when the reader takes it.
bool put_candidate(std::string_view why, const Candidate& candidate, bool whole) {
  if (refusal_of(candidate.view(), whole).rule != SyntaxRule::none) return false;
  diagnosis.put(why);
  diagnosis.put_form(say::write_instead, {FormPart::quoted(candidate.view())});
  return true;
}

// "1.0d0", "1q5": an exponent letter of another notation.
bool other_exponent_letter(std::string_view token, std::size_t at, bool whole) {
  const char c = token[at];
  if (whole || (c != 'd' && c != 'D' && c != 'q' && c != 'Q')) return false;
  Candidate candidate;
  candidate.add(before(token, at));
  candidate.add("E");
  candidate.add(after(token, at + 1));
  return put_candidate(say::other_exponent, candidate, whole);
}

// "0x10": a hexadecimal prefix of another notation; in the header "$",
// elsewhere the value in decimal digits.
bool other_hex_prefix(std::string_view token, std::size_t at, bool whole) {
  if (at == 0 || token[at - 1] != '0' || (token[at] != 'x' && token[at] != 'X')) return false;
  const std::string_view sign = before(token, at - 1);
  const std::string_view digits = after(token, at + 1);
  Candidate candidate;
  candidate.add(sign);
  if (whole) {
    candidate.add("$");
    candidate.add(digits);
    return put_candidate(say::other_hex_whole, candidate, whole);
  }
  std::uint64_t value = 0;
  for (const char c : digits) {
    const int digit = hex_digit_value(c);
    // A value below 2^56 stays below 2^60 after one more digit, so the signed cast below keeps it.
    if (digit < 0 || value >= (std::uint64_t{1} << 56)) return false;
    value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  if (digits.empty()) return false;
  candidate.add(decimal_text(static_cast<std::int64_t>(value)).view());
  return put_candidate(say::other_hex_real, candidate, whole);
}

// "1/2": a fraction; its quotient in decimal digits, to ten places.
bool fraction(std::string_view token, std::size_t at, bool whole) {
  if (whole || token[at] != '/') return false;
  const std::string_view numerator = before(token, at);
  const std::string_view denominator = after(token, at + 1);
  std::uint64_t p = 0;
  std::uint64_t q = 0;
  std::size_t digits = 0;
  for (const char c : numerator) {
    // Once p has nine digits, a further digit falls to the else branch and, being no sign, ends
    // the attempt.
    if (is_decimal_digit(c) && p < 100000000) {
      p = p * 10 + static_cast<std::uint64_t>(c - '0');
      ++digits;
    } else if (c != '+' && c != '-') {
      return false;
    }
  }
  for (const char c : denominator) {
    if (!is_decimal_digit(c) || q >= 100000000) return false;
    q = q * 10 + static_cast<std::uint64_t>(c - '0');
  }
  // A zero q stands for "1/" as well as "1/0", and neither may reach the division below.
  if (digits == 0 || q == 0) return false;
  Candidate candidate;
  // p is unsigned, so the minus is put by hand; "-1/2" becomes "-0.5".
  if (!numerator.empty() && numerator[0] == '-') candidate.add("-");
  candidate.add(decimal_text(static_cast<std::int64_t>(p / q)).view());
  std::uint64_t rest = p % q;
  if (rest != 0) candidate.add(".");
  // Long division, cut off rather than rounded: 1/2 leaves 1, then 10 / 2 gives the "5" of "0.5";
  // 1/3 stops at "0.3333333333".
  for (int place = 0; place < 10 && rest != 0; ++place) {
    rest *= 10;
    const char digit = static_cast<char>('0' + rest / q);
    candidate.add(std::string_view(&digit, 1));
    rest %= q;
  }
  return put_candidate(say::fraction, candidate, whole);
}

// "1..5": a point written twice.
bool doubled_point(std::string_view token, std::size_t at, bool whole) {
  if (at == 0 || token[at] != '.' || token[at - 1] != '.') return false;
  Candidate candidate;
  candidate.add(before(token, at));
  candidate.add(after(token, at + 1));
  return put_candidate(say::doubled_point, candidate, whole);
}

}  // namespace

void put_notation_advice(std::string_view token, std::size_t at, bool whole) {
  // A token refused at its very end has no byte there, and the recognisers index token[at]
  // unchecked.
  if (at >= token.size()) return;
  if (other_exponent_letter(token, at, whole) || other_hex_prefix(token, at, whole) ||
      fraction(token, at, whole) || doubled_point(token, at, whole)) {
    return;
  }
  // Reached by a later point such as the second in "1.2.3", for which no replacement is offered.
  if (!whole && token[at] == '.') diagnosis.put(say::second_point);
}
