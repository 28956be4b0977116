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

void put_bytes_in_hex(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) diagnosis.put(' ');
    diagnosis.put_hex_byte(static_cast<std::uint8_t>(bytes[i]));
  }
}

// A mark of the file's encoding before its first number; false for none.
bool put_encoding_mark(const TokenRead& read) {
  const std::string_view token = read.text();
  if (read.start != 0) return false;
  if (starts_with(token, utf8_mark)) {
    check_verdict.finding = CheckFinding::byte_order_mark;
    diagnosis.put(say::byte_order_mark_1);
    diagnosis.put_quoted(token);
    diagnosis.put(say::byte_order_mark_2);
    return true;
  }
  for (const std::string_view mark : {utf16_little_endian, utf16_big_endian}) {
    if (!starts_with(token, mark)) continue;
    check_verdict.finding = CheckFinding::utf16;
    diagnosis.put(say::utf16_1);
    put_bytes_in_hex(mark);
    diagnosis.put(say::utf16_2);
    diagnosis.put_quoted(token);
    diagnosis.put(say::utf16_3);
    return true;
  }
  return false;
}

void put_separator(char separator) {
  diagnosis.put(say::separator_1);
  diagnosis.put(separator);
  diagnosis.put(say::separator_2);
}

// What is wrong with the token itself, after the quoted token.
void put_fault(std::string_view token, const TokenExplanation& why, bool whole) {
  diagnosis.put(whole ? say::not_a_whole_number : say::not_a_number);
  switch (why.fault) {
    case TokenFault::decimal_comma:
      diagnosis.put(say::decimal_comma);
      break;
    case TokenFault::separator:
      put_separator(why.separator);
      break;
    case TokenFault::not_ascii:
      if (why.named != nullptr) {
        diagnosis.put(say::named_bytes_1);
        diagnosis.put(why.named->name);
        diagnosis.put(say::named_bytes_2);
        put_bytes_in_hex(why.named->bytes);
        diagnosis.put(say::named_bytes_3);
        diagnosis.put(why.named->instead);
      } else {
        diagnosis.put(say::not_ascii_1);
        diagnosis.put_hex_byte(why.byte);
        diagnosis.put(say::not_ascii_2);
      }
      break;
    case TokenFault::not_whole:
      diagnosis.put(say::not_whole);
      break;
    case TokenFault::integer_range:
      diagnosis.put(say::integer_range);
      break;
    case TokenFault::too_many_digits:
      diagnosis.put(say::too_many_digits_1);
      put_largest_number();
      diagnosis.put(say::too_many_digits_2);
      // A whole number of one digit fewer than the largest number's
      // integer part always fits.
      diagnosis.put_number(real6_digits(largest_real6).k);
      diagnosis.put(say::too_many_digits_3);
      break;
    case TokenFault::real_range:
      diagnosis.put(say::real_range);
      put_largest_number();
      break;
    case TokenFault::scale:
      diagnosis.put(say::scale_1);
      diagnosis.put_number(why.power);
      diagnosis.put(say::scale_2);
      diagnosis.put_number(least_power);
      diagnosis.put(say::scale_3);
      diagnosis.put_number(greatest_power);
      diagnosis.put(say::scale_4);
      break;
    case TokenFault::exponent:
      diagnosis.put(say::exponent_1);
      diagnosis.put_number(-largest_exponent);
      diagnosis.put(say::exponent_2);
      diagnosis.put_number(largest_exponent);
      break;
    case TokenFault::stops_early:
      diagnosis.put(say::stops_early_1);
      diagnosis.put_quoted(std::string_view(token.data(), why.used));
      diagnosis.put(say::stops_early_2);
      diagnosis.put_quoted(std::string_view(token.data() + why.used, token.size() - why.used));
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
void put_shorten(std::size_t n) {
  diagnosis.put(say::cut_shorten_1);
  diagnosis.put_number(static_cast<std::int64_t>(token_limit_of(n)));
  diagnosis.put(say::cut_shorten_2);
}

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
    if (piece_has_own_fault(first, n, whole)) {
      const TokenExplanation why = explain_refused_token(token, whole);
      check_verdict.token_fault = why.fault;
      put_fault(token, why, whole);
      diagnosis.put(say::cut_rest_also);
    } else {
      diagnosis.put(say::cut_rest_1);
    }
    diagnosis.put_number(static_cast<std::int64_t>(token_limit_of(n)));
    diagnosis.put(say::cut_rest_2);
    diagnosis.put_position(read_at(first).at);
    diagnosis.put(say::cut_rest_3);
    put_shorten(n);
    return;
  }
  // The first piece: the cut is named only where the number would have
  // gone on past it; otherwise the piece fails for what it holds, and a
  // note tells of the cut.
  if (cut_after(n) && refused_for_its_end(token, whole)) {
    check_verdict.finding = CheckFinding::cut_token;
    diagnosis.put_quoted(token);
    diagnosis.put(say::cut_first_1);
    diagnosis.put_number(static_cast<std::int64_t>(token_limit_of(n)));
    diagnosis.put(say::cut_first_2);
    put_shorten(n);
    return;
  }
  const TokenExplanation why = explain_refused_token(token, whole);
  check_verdict.finding = CheckFinding::refused_token;
  check_verdict.token_fault = why.fault;
  diagnosis.put_quoted(token);
  put_fault(token, why, whole);
}
