// Shared helpers of the real6 tests: values written and shown as their six
// bytes in hexadecimal ("81 00 00 00 00 00"), and an outcome that may be an
// overflow.
#ifndef MATRIX_REPORT_TESTS_REAL6_REAL6_TEST_SUPPORT_H
#define MATRIX_REPORT_TESTS_REAL6_REAL6_TEST_SUPPORT_H

#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "real6/real6.h"
#include "tests/real6/wide_integer.h"
#include "tests/support/case_name.h"

// The six bytes of a value from their text: six two-digit hexadecimal
// numbers separated by spaces.
inline Real6 real6_bytes(std::string_view hex) {
  Real6 r{};
  for (int i = 0; i < 6; ++i) {
    const std::string_view pair = hex.substr(static_cast<std::size_t>(i) * 3, 2);
    r.bytes[i] = static_cast<std::uint8_t>(std::stoul(std::string(pair), nullptr, 16));
  }
  return r;
}

inline std::string real6_hex(Real6 r) {
  char text[18];
  std::snprintf(text, sizeof text, "%02X %02X %02X %02X %02X %02X", r.bytes[0], r.bytes[1],
                r.bytes[2], r.bytes[3], r.bytes[4], r.bytes[5]);
  return text;
}

// The six bytes, or "no value" for an operation that failed.
inline std::string real6_outcome(std::optional<Real6> r) {
  return r ? real6_hex(*r) : std::string("no value");
}

// Both failed, or both gave the same six bytes.
inline bool same_outcome(std::optional<Real6> a, std::optional<Real6> b) {
  if (!a || !b) return !a && !b;
  for (int i = 0; i < 6; ++i) {
    if (a->bytes[i] != b->bytes[i]) return false;
  }
  return true;
}

// Lets GoogleTest show a Real6 as its bytes.
inline void PrintTo(const Real6& r, std::ostream* os) { *os << real6_hex(r); }

// A value from its parts: exponent byte 1 to 255 and a 40-bit significand
// with the hidden bit set.
inline Real6 real6_from_parts(bool negative, int exponent, std::uint64_t significand) {
  const std::uint64_t field =
      (significand & ((std::uint64_t{1} << 39) - 1)) | (negative ? std::uint64_t{1} << 39 : 0);
  Real6 r{};
  r.bytes[0] = static_cast<std::uint8_t>(exponent);
  for (int i = 1; i <= 5; ++i) r.bytes[i] = static_cast<std::uint8_t>(field >> (8 * (i - 1)));
  return r;
}

// The reference rounding, done on an exact integer: the value s * 2^(e_offset
// - 168) rounded to 40 significant bits, halves going to the larger
// magnitude. An exponent above 255 is no value, one below 1 is zero.
inline std::optional<Real6> real6_nearest(bool negative, Wide s, int e_offset) {
  if (s == 0) return Real6{};
  int shift = wide_bit_width(s) - 40;
  Wide rounded = 0;
  if (shift <= 0) {
    rounded = s << -shift;
  } else {
    rounded = (s + (Wide{1} << (shift - 1))) >> shift;
    if ((rounded >> 40) != 0) {
      rounded >>= 1;
      ++shift;
    }
  }
  const int exponent = e_offset + shift;
  if (exponent > 255) return std::nullopt;
  if (exponent < 1) return Real6{};
  return real6_from_parts(negative, exponent, static_cast<std::uint64_t>(rounded));
}

// Named test cases: `case_name` gives each instance its case's name, and
// GoogleTest shows a case by that name (each test file brings the printer
// into its own namespace with `using real6_test::PrintTo;`).
namespace real6_test {

template <typename Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

}  // namespace real6_test

#endif
