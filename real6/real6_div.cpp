// Division of two six-byte reals; the scaling by a negative power of ten
// divides by the factor through the same steps.
#include "real6/real6.h"
#include "real6/real6_internal.h"

using namespace real6_internal;

namespace {

// floor(dividend * 2^41 / divisor) for significands of 40 bits: 42 quotient
// bits by exact truncation, taken in two 64-bit divisions of 23 and 18 bits.
std::uint64_t quotient_42_bits(std::uint64_t dividend, std::uint64_t divisor) {
  const std::uint64_t upper = dividend << 23;  // below 2^63
  const std::uint64_t high = upper / divisor;
  const std::uint64_t remainder = upper - high * divisor;
  const std::uint64_t low = (remainder << 18) / divisor;  // below 2^58
  return (high << 18) | low;
}

}  // namespace

Working real6_internal::div_working(int ea, std::uint64_t ma, int eb, std::uint64_t mb) {
  // The 42 quotient bits go to bits 47 to 6 of the working form; a leading
  // quotient bit of 0 (dividend below divisor) takes one doubling and the
  // lower exponent. The truncated bits lie below the guard bits.
  Working x{ea - eb + 129, quotient_42_bits(ma, mb) << 6};
  if ((x.w & working_top) == 0) {
    x.w <<= 1;
    --x.e;
  }
  return x;
}

Raw real6_internal::div_raw(Raw a, Raw b) {
  // A zero divisor is never passed; it fails rather than yield a value.
  if (is_zero(b)) return no_value;

  // Step 1: a zero dividend gives six zero bytes.
  if (is_zero(a)) return 0;

  // Step 2: the sign is the exclusive or of the sign bits.
  const bool negative = is_negative(a) != is_negative(b);

  // Step 3: the working form of the quotient.
  const Working x =
      div_working(exponent_of(a), significand_of(a), exponent_of(b), significand_of(b));

  // Step 4: round; below exponent 1 is zero, above 255 an overflow.
  return round_working(negative, x.e, x.w);
}

std::optional<Real6> real6_div(Real6 a, Real6 b) {
  return to_optional(div_raw(raw_bits(a), raw_bits(b)));
}
