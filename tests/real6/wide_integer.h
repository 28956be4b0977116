// An unsigned 128-bit integer for the reference results of the real6
// tests, written out in two 64-bit halves so that the tests build on every
// word size (a compiler's own 128-bit type is missing on 32-bit targets).
// Division is the long division of school, one bit at a time: slow, and
// plainly right.
#ifndef MATRIX_REPORT_TESTS_REAL6_WIDE_INTEGER_H
#define MATRIX_REPORT_TESTS_REAL6_WIDE_INTEGER_H

#include <bit>
#include <cstdint>

class Wide {
 public:
  // Implicit, so that a 64-bit operand mixes with a Wide as with any
  // integer.
  constexpr Wide(std::uint64_t low = 0) : high_(0), low_(low) {}

  constexpr explicit operator std::uint64_t() const { return low_; }

  friend constexpr bool operator==(Wide a, Wide b) = default;
  friend constexpr bool operator<(Wide a, Wide b) {
    return a.high_ != b.high_ ? a.high_ < b.high_ : a.low_ < b.low_;
  }
  friend constexpr bool operator>(Wide a, Wide b) { return b < a; }
  friend constexpr bool operator<=(Wide a, Wide b) { return !(b < a); }
  friend constexpr bool operator>=(Wide a, Wide b) { return !(a < b); }

  friend constexpr Wide operator+(Wide a, Wide b) {
    const std::uint64_t low = a.low_ + b.low_;
    return {a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low};
  }
  friend constexpr Wide operator-(Wide a, Wide b) {
    return {a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_};
  }
  friend constexpr Wide operator<<(Wide a, int shift) {
    if (shift == 0) return a;
    if (shift >= 64) return {a.low_ << (shift - 64), 0};
    return {(a.high_ << shift) | (a.low_ >> (64 - shift)), a.low_ << shift};
  }
  friend constexpr Wide operator>>(Wide a, int shift) {
    if (shift == 0) return a;
    if (shift >= 64) return {0, a.high_ >> (shift - 64)};
    return {a.high_ >> shift, (a.low_ >> shift) | (a.high_ << (64 - shift))};
  }
  friend constexpr Wide operator&(Wide a, Wide b) { return {a.high_ & b.high_, a.low_ & b.low_}; }
  friend constexpr Wide operator|(Wide a, Wide b) { return {a.high_ | b.high_, a.low_ | b.low_}; }

  // The low 128 bits of the product, from 32-bit pieces.
  friend constexpr Wide operator*(Wide a, Wide b) {
    Wide product;
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; i + j < 4; ++j) {
        const std::uint64_t piece = a.piece(i) * b.piece(j);
        product = product + (Wide(piece) << (32 * (i + j)));
      }
    }
    return product;
  }

  friend constexpr Wide operator/(Wide a, Wide b) {
    Wide quotient;
    Wide remainder;
    for (int bit = 127; bit >= 0; --bit) {
      remainder = (remainder << 1) | ((a >> bit) & Wide(1));
      quotient = quotient << 1;
      if (remainder >= b) {
        remainder = remainder - b;
        quotient = quotient | Wide(1);
      }
    }
    return quotient;
  }

  constexpr Wide& operator*=(Wide b) { return *this = *this * b; }
  constexpr Wide& operator|=(Wide b) { return *this = *this | b; }
  constexpr Wide& operator>>=(int shift) { return *this = *this >> shift; }

  // Bits needed to write the number, 0 for 0.
  friend constexpr int wide_bit_width(Wide a) {
    return a.high_ != 0 ? 64 + std::bit_width(a.high_) : std::bit_width(a.low_);
  }

 private:
  constexpr Wide(std::uint64_t high, std::uint64_t low) : high_(high), low_(low) {}
  constexpr std::uint64_t piece(int i) const {
    return ((i < 2 ? low_ : high_) >> (32 * (i % 2))) & 0xFFFFFFFF;
  }

  std::uint64_t high_;
  std::uint64_t low_;
};

#endif
