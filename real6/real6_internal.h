// Inner helpers shared by the operations.
//
// Inside the library a value travels as one integer, Raw, that holds its six
// bytes: byte i in bits 8i to 8i + 7, so the exponent byte is bits 0 to 7,
// the fraction bits 8 to 46 and the sign bit 47. The operations chain on Raw
// values, and only the public functions turn them into Real6 and
// std::optional. A failed operation (an overflow) yields no_value.
//
// The working form holds a significand in bits 47 to 8 and 8 guard bits in
// bits 7 to 0; it is normalised when bit 47 is set. A uint64_t holds it with
// its carry. Every integer here is of a fixed width, so the steps are the
// same on 32-bit and 64-bit targets.
#ifndef MATRIX_REPORT_REAL6_REAL6_INTERNAL_H
#define MATRIX_REPORT_REAL6_REAL6_INTERNAL_H

#include <bit>
#include <cstdint>
#include <optional>

#include "real6/real6.h"

namespace real6_internal {

using Raw = std::uint64_t;
constexpr Raw no_value = ~Raw{0};  // no Real6 has bits above 47

constexpr int max_exponent = 255;
constexpr std::uint64_t hidden_bit = std::uint64_t{1} << 39;
constexpr std::uint64_t fraction_mask = hidden_bit - 1;
constexpr Raw raw_sign_bit = Raw{1} << 47;
constexpr int guard_bits = 8;
constexpr std::uint64_t working_top = std::uint64_t{1} << 47;
constexpr std::uint64_t working_limit = std::uint64_t{1} << 48;
constexpr std::uint64_t half_unit = std::uint64_t{1} << (guard_bits - 1);

// ---------------------------------------------------------------------------
// Between Real6 and Raw
// ---------------------------------------------------------------------------

// Byte i of the value goes to bits 8i to 8i + 7 of the integer. Written out
// byte by byte, so that the compiler sees the whole move at once and keeps
// it in registers.
constexpr Raw raw_bits(Real6 a) {
  return Raw{a.bytes[0]} | (Raw{a.bytes[1]} << 8) | (Raw{a.bytes[2]} << 16) |
         (Raw{a.bytes[3]} << 24) | (Raw{a.bytes[4]} << 32) | (Raw{a.bytes[5]} << 40);
}

constexpr Real6 from_raw_bits(Raw raw) {
  const auto byte = [raw](int i) { return static_cast<std::uint8_t>(raw >> (8 * i)); };
  return Real6{{byte(0), byte(1), byte(2), byte(3), byte(4), byte(5)}};
}

// The public result of an operation: no value for no_value.
std::optional<Real6> to_optional(Raw raw);

// ---------------------------------------------------------------------------
// Parts of a Raw value
// ---------------------------------------------------------------------------

inline int exponent_of(Raw a) { return static_cast<int>(a & 0xFF); }
inline bool is_zero(Raw a) { return (a & 0xFF) == 0; }
inline bool is_negative(Raw a) { return (a & raw_sign_bit) != 0; }
constexpr std::uint64_t fraction_of(Raw a) { return (a >> 8) & fraction_mask; }
// 2^39 + f: the 40-bit significand with its hidden bit.
constexpr std::uint64_t significand_of(Raw a) { return hidden_bit | fraction_of(a); }

// exponent 1..255, significand from 2^39 to below 2^40.
inline Raw pack(bool negative, int exponent, std::uint64_t significand) {
  return (negative ? raw_sign_bit : 0) | ((significand & fraction_mask) << 8) |
         static_cast<Raw>(exponent);
}

// A working form w standing at exponent e, before its rounding.
struct Working {
  int e;
  std::uint64_t w;
};

// A rounded significand (2^39 to below 2^40) and its exponent, which may
// still lie outside 1..255.
struct Rounded {
  int e;
  std::uint64_t significand;
};

// Rounds a normalised working form: add half a unit, ties thereby going
// away from zero; a carry out of bit 47 halves w and raises e.
inline Rounded round_significand(Working x) {
  x.w += half_unit;
  if (x.w >= working_limit) {
    x.w >>= 1;
    ++x.e;
  }
  return {x.e, x.w >> guard_bits};
}

// Rounds a normalised working form w standing at exponent e and packs it:
// no_value when e then exceeds 255; a result below exponent 1 is the zero of
// six zero bytes.
inline Raw round_working(bool negative, int e, std::uint64_t w) {
  const Rounded r = round_significand({e, w});
  if (r.e > max_exponent) return no_value;
  if (r.e < 1) return 0;
  return pack(negative, r.e, r.significand);
}

// The exact value of an integer magnitude below 2^40.
inline Raw exact_from_integer(bool negative, std::uint64_t n) {
  if (n == 0) return 0;
  const int length = std::bit_width(n);
  return pack(negative, 128 + length, n << (40 - length));
}

// ---------------------------------------------------------------------------
// The operations on Raw values; each public one wraps its own
// ---------------------------------------------------------------------------

Raw add_raw(Raw a, Raw b);
Raw mul_raw(Raw a, Raw b);
Raw div_raw(Raw a, Raw b);

// a * 10^n for n from -38 to 38; no_value for n outside that range or on an
// overflow of the product.
Raw scale10_raw(Raw a, int n);

// Step 3 of a division, for significands ma and mb at exponent bytes ea and
// eb: the normalised working form of the quotient, truncated below its
// guard bits (real6_div.cpp).
Working div_working(int ea, std::uint64_t ma, int eb, std::uint64_t mb);

// The working form of m at exponent e times 10^n, for n from -38 to 38 but
// not 0: the product with the factor of 10^n for n > 0, the quotient by the
// factor of 10^-n for n < 0 (real6_scale10.cpp).
Working scale10_working(int e, std::uint64_t m, int n);

// Step 2 of a multiplication by ten, for a significand m at exponent e:
// 10 * M = 1.25 * M * 2^3. The working form M * 2^8 + M * 2^6 holds
// 1.25 * M with nothing lost; a carry out of bit 47 is halved, again losing
// nothing, since the low 6 bits are 0.
inline Working times_ten_working(int e, std::uint64_t m) {
  Working x{e + 3, (m << 8) + (m << 6)};
  if (x.w >= working_limit) {
    x.w >>= 1;
    ++x.e;
  }
  return x;
}

// Multiplication by ten; the token reader takes it for each mantissa digit
// past the exact integer.
inline Raw times_ten_raw(Raw a) {
  // Step 1: a zero comes back as it was given.
  if (is_zero(a)) return a;

  // Step 2: the exact working form. Step 3: round; the sign bit of the
  // result is always clear.
  const Working x = times_ten_working(exponent_of(a), significand_of(a));
  return round_working(false, x.e, x.w);
}

// floor(a * b / 2^shift) for a below 2^48, b below 2^40 and shift from 24
// to 63, exactly, with no integer wider than 64 bits: a is split into
// a_high * 2^24 + a_low, each part's product with b fits in 64 bits, and
// the low 24 bits of a_low * b cannot reach the result's bits.
constexpr std::uint64_t product_shifted(std::uint64_t a, std::uint64_t b, int shift) {
  const std::uint64_t a_high = a >> 24;
  const std::uint64_t a_low = a & 0xFFFFFF;
  // (a * b) >> 24 is below 2^64 when a * b is below 2^88.
  const std::uint64_t product_above_24 = a_high * b + ((a_low * b) >> 24);
  return product_above_24 >> (shift - 24);
}

// Step 3 of a multiplication, for significands ma and mb at exponent bytes
// ea and eb: the exact product lies from 2^78 to below 2^80. Its top 48
// bits form the normalised working form; the bits below them lie under the
// guard bits and cannot change the rounding.
inline Working mul_working(int ea, std::uint64_t ma, int eb, std::uint64_t mb) {
  const std::uint64_t top_48 = product_shifted(ma, mb, 31);  // below 2^49
  const bool top_bit_79 = top_48 >= working_limit;
  return {ea + eb - (top_bit_79 ? 128 : 129), top_bit_79 ? top_48 >> 1 : top_48};
}

}  // namespace real6_internal

#endif
