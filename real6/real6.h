// Six-byte reals: an 8-bit exponent (bias 129, 0 means zero) and a 40-bit
// significand whose top bit is hidden, computed with integer arithmetic only.
//
// Layout, byte 0 first:
//   0      exponent e
//   1..5   a little-endian 40-bit field: the 39-bit fraction f in its low
//          39 bits and the sign in its top bit (1 = negative)
// Value: (-1)^s * (2^39 + f) * 2^(e - 168) for e from 1 to 255.
//
// Failure travels as an empty std::optional: an operation that overflows
// (exponent above 255 after rounding) yields no value and the caller keeps
// its operands as they were. Underflow is silent and yields six zero bytes.
//
// The report itself calls real6_add and real6_compare. The product, the
// quotient, the tenfold step and the scaling by a power of ten it reaches
// only through the decimal text (real6_text.h), which scales by powers of
// ten with their raw forms inside real6/; real6_from_int it does not reach
// at all. They stay public as the library's operations, which its tests
// and benchmarks call.
#ifndef MATRIX_REPORT_REAL6_REAL6_H
#define MATRIX_REPORT_REAL6_REAL6_H

#include <cstdint>
#include <optional>

struct Real6 {
  std::uint8_t bytes[6];
};

// Result of real6_compare: a against b.
enum class Real6Order : std::int8_t { less = -1, equal = 0, greater = 1 };

// a + b, rounded to nearest with ties away from zero; bits of the smaller
// operand shifted below the 8 guard bits are dropped before adding.
std::optional<Real6> real6_add(Real6 a, Real6 b);

// a * b, the exact 80-bit product rounded to 40 bits.
std::optional<Real6> real6_mul(Real6 a, Real6 b);

// a / b for b not zero, from a 42-bit truncated quotient rounded to 40 bits.
std::optional<Real6> real6_div(Real6 a, Real6 b);

// Orders two values; any two values with exponent byte 0 and the same sign
// bit are equal, and a zero with its sign bit set is below +0.
Real6Order real6_compare(Real6 a, Real6 b);

// The exact value of n.
Real6 real6_from_int(std::int32_t n);

// 10 * |a|, sign bit always clear; a zero comes back unchanged.
std::optional<Real6> real6_times_ten(Real6 a);

// a * 10^n for n from -38 to 38, with the factor for 10^|n| read from the
// table of ready-made factors (real6_pow10_table.h). n outside that range, or an overflow, yields
// no value.
std::optional<Real6> real6_scale10(Real6 a, std::int8_t n);

// True when the exponent byte is 0, whatever the other bytes hold.
inline bool real6_is_zero(Real6 a) { return a.bytes[0] == 0; }

#endif
