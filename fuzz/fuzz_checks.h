// Properties shared by the fuzz targets. A property that does not hold is a
// finding: the run stops with a message and abort(), which libFuzzer keeps
// as a crash input and the replay reports as a failed test.
#ifndef MATRIX_REPORT_FUZZ_FUZZ_CHECKS_H
#define MATRIX_REPORT_FUZZ_FUZZ_CHECKS_H

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "real6/real6.h"
#include "real6/real6_text.h"

// Bytes shown with C escapes, so that a message names its input exactly.
inline std::string fuzz_escaped(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127 && byte != '\\' && byte != '"') {
      out += c;
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", byte);
      out += code;
    }
  }
  return out;
}

inline void fuzz_require(bool holds, const char* property, std::string_view detail = {}) {
  if (holds) return;
  const std::string shown = fuzz_escaped(detail);
  std::fprintf(stderr, "property failed: %s\n  \"%s\"\n", property, shown.c_str());
  std::abort();
}

inline bool fuzz_is_digit(char c) { return c >= '0' && c <= '9'; }

// The exponent form with n significant digits, n + 6 bytes: the sign
// position (space or "-"), a digit, ".", n - 1 digits, "E", "+" or "-", two
// digits. A value with a zero exponent byte prints as zero with a space.
inline bool is_exponent_form(std::string_view text, std::size_t n) {
  if (text.size() != n + 6) return false;
  if (text[0] != ' ' && text[0] != '-') return false;
  if (!fuzz_is_digit(text[1]) || text[2] != '.') return false;
  for (std::size_t i = 3; i < n + 2; ++i) {
    if (!fuzz_is_digit(text[i])) return false;
  }
  const std::string_view exponent = text.substr(n + 2);
  return exponent[0] == 'E' && (exponent[1] == '+' || exponent[1] == '-') &&
         fuzz_is_digit(exponent[2]) && fuzz_is_digit(exponent[3]);
}

// Every value the program can hold or read prints in both report forms;
// zero has six zero bytes and prints with a space, and a non-zero value
// never shows a zero first digit.
inline void check_real_text(Real6 v, std::string_view context) {
  const Real6Text element = format_real6(v, 11);
  const Real6Text total = format_real6(v, 2);
  fuzz_require(is_exponent_form(element.view(), 11), "17-byte exponent form", element.view());
  fuzz_require(is_exponent_form(total.view(), 2), "8-byte exponent form", total.view());
  const bool zero = real6_is_zero(v);
  if (zero) {
    for (const std::uint8_t byte : v.bytes)
      fuzz_require(byte == 0, "zero is six zero bytes", context);
    fuzz_require(element.view() == " 0.0000000000E+00", "zero prints with a space", context);
  } else {
    fuzz_require(element.view()[1] != '0', "a non-zero value has a non-zero first digit",
                 element.view());
  }
  fuzz_require(element.view() != "-0.0000000000E+00", "no negative zero", context);
}

// The printed text, read back as a token, gives a value with the same text.
inline void check_real_round_trip(Real6 v) {
  const Real6Text text = format_real6(v, 11);
  const std::string_view token = text.view()[0] == ' ' ? text.view().substr(1) : text.view();
  const std::optional<ParsedReal6> again = parse_real6(token);
  fuzz_require(again.has_value() && again->used == token.size(), "printed text reads back",
               text.view());
  fuzz_require(format_real6(again->value, 11).view() == text.view(),
               "printed text reads back to the same text", text.view());
}

#endif
