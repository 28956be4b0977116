#include "check/check_refusal.h"

#include <cstring>

#include "check/check_lines.h"
#include "check/check_notations.h"
#include "check/check_reads.h"
#include "check/check_texts.h"
#include "real6/input_syntax.h"
#include "real6/real6_text.h"

namespace {

namespace say = check_text;

constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";
constexpr std::string_view utf16_little_endian = "\xFF\xFE";
constexpr std::string_view utf16_big_endian = "\xFE\xFF";

// Not string_view::starts_with, which may throw: the program goes without
// exceptions.
bool starts_with(std::string_view token, std::string_view mark) {
  return token.size() >= mark.size() && std::memcmp(token.data(), mark.data(), mark.size()) == 0;
}

// A mark of the file's encoding before its first number; false for none.
bool put_encoding_mark(const TokenRead& read) {
  const std::string_view token = read.text();
  if (read.start != 0) return false;
  if (starts_with(token, utf8_mark)) {
    check_verdict.finding = CheckFinding::byte_order_mark;
    diagnosis.put_form(say::byte_order_mark, {FormPart::quoted(token)});
    return true;
  }
  for (const std::string_view mark : {utf16_little_endian, utf16_big_endian}) {
    if (!starts_with(token, mark)) continue;
    check_verdict.finding = CheckFinding::utf16;
    diagnosis.put_form(say::utf16, {FormPart::hex(mark), FormPart::quoted(token)});
    return true;
  }
  return false;
}

void put_separator(char separator) {
  diagnosis.put_form(say::separator, {std::string_view(&separator, 1)});
}

// What is wrong with the token itself, after the quoted token.
void put_fault(std::string_view token, const TokenExplanation& why, bool whole) {
  diagnosis.put(whole ? say::not_a_whole_number : say::not_a_number);
  const std::string_view number(token.data(), why.used);
  const std::string_view rest(token.data() + why.used, token.size() - why.used);
  switch (why.fault) {
    case TokenFault::decimal_comma:
      diagnosis.put(say::decimal_comma);
      break;
    case TokenFault::separator:
      put_separator(why.separator);
      break;
    case TokenFault::not_ascii:
      if (why.named != nullptr) {
        diagnosis.put_form(say::named_bytes,
                           {why.named->name, FormPart::hex(why.named->bytes), why.named->instead});
      } else {
        const char byte = static_cast<char>(why.byte);
        diagnosis.put_form(say::not_ascii, {FormPart::hex(std::string_view(&byte, 1))});
      }
      break;
    case TokenFault::not_whole:
      diagnosis.put(say::not_whole);
      break;
    case TokenFault::integer_range:
      diagnosis.put(say::integer_range);
      break;
    case TokenFault::too_many_digits:
      // A whole number of one digit fewer than the largest number's
      // integer part always fits.
      diagnosis.put_form(say::too_many_digits,
                         {largest_number().view(), real6_digits(largest_real6).k});
      break;
    case TokenFault::real_range:
      diagnosis.put_form(say::real_range, {largest_number().view()});
      break;
    case TokenFault::scale:
      diagnosis.put_form(say::scale, {why.power, least_power, greatest_power});
      break;
    case TokenFault::exponent:
      diagnosis.put_form(say::exponent, {-largest_exponent, largest_exponent});
      break;
    case TokenFault::stops_early:
      diagnosis.put_form(say::stops_early, {FormPart::quoted(number), FormPart::quoted(rest)});
      if (why.separator != '\0') {
        put_separator(why.separator);
      } else {
        put_notation_advice(token, why.used, whole);
      }
      break;
    case TokenFault::sign_alone:
      diagnosis.put(say::sign_alone);
      break;
    case TokenFault::dollar_alone:
      diagnosis.put(say::dollar_alone);
      break;
    case TokenFault::bad_start:
      diagnosis.put(whole ? say::bad_start_whole : say::bad_start_real);
      if (why.separator != '\0') put_separator(why.separator);
      break;
  }
}

// "; write the number in at most 64 bytes".
void put_shorten(std::size_t n) { diagnosis.put_form(say::cut_shorten, {token_limit_of(n)}); }

// Whether piece `last` of the token cut from read `first` on is refused for
// what it holds, not only for the cut: it holds a notation the reader never
// takes (a comma, a byte above 127), or the token, read whole, is refused
// at one of this piece's bytes.
bool piece_has_own_fault(std::size_t first, std::size_t last, bool whole) {
  const std::string_view piece = read_at(last).text();
  const TokenFault fault = explain_refused_token(piece, whole).fault;
  if (fault == TokenFault::decimal_comma || fault == TokenFault::separator ||
      fault == TokenFault::not_ascii) {
    return true;
  }
  static char joined[most_token_reads * real_token_limit];
  std::size_t size = 0;
  for (std::size_t n = first; n <= last; ++n) {
    std::memcpy(joined + size, read_at(n).bytes, read_at(n).size);
    size += read_at(n).size;
  }
  const SyntaxRefusal refusal = refusal_of(std::string_view(joined, size), whole);
  return refusal.rule != SyntaxRule::none && refusal.at >= size - piece.size();
}

}  // namespace

void put_refusal(std::size_t n) {
  const TokenRead& read = read_at(n);
  const std::string_view token = read.text();
  const bool whole = n < header_reads;
  if (put_encoding_mark(read)) return;
  // A later piece of a cut token: the cut made it a token of its own, and
  // it may hold a fault of its own as well.
  if (continues_token(n)) {
    std::size_t first = n - 1;
    while (continues_token(first)) --first;
    check_verdict.finding = CheckFinding::cut_token;
    diagnosis.put_quoted(token);
    const bool own_fault = piece_has_own_fault(first, n, whole);
    if (own_fault) {
      const TokenExplanation why = explain_refused_token(token, whole);
      check_verdict.token_fault = why.fault;
      put_fault(token, why, whole);
    }
    diagnosis.put_form(own_fault ? say::cut_rest_also : say::cut_rest,
                       {token_limit_of(n), read_at(first).at});
    put_shorten(n);
    return;
  }
  // The first piece: the cut is named only where the number would have
  // gone on past it; otherwise the piece fails for what it holds, and a
  // note tells of the cut.
  if (cut_after(n) && refused_for_its_end(token, whole)) {
    check_verdict.finding = CheckFinding::cut_token;
    diagnosis.put_quoted(token);
    diagnosis.put_form(say::cut_first, {token_limit_of(n)});
    put_shorten(n);
    return;
  }
  const TokenExplanation why = explain_refused_token(token, whole);
  check_verdict.finding = CheckFinding::refused_token;
  check_verdict.token_fault = why.fault;
  diagnosis.put_quoted(token);
  put_fault(token, why, whole);
}
