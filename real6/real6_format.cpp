// The exponent form of a value, and the number of its digits that a field
// asks for.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "real6/real6_internal.h"
#include "real6/real6_text.h"
#include "real6/real6_text_internal.h"

using namespace real6_internal;

namespace {

// ---------------------------------------------------------------------------
// Digits as text, several at a time
// ---------------------------------------------------------------------------

// The texts "00" to "99", the tens in the low byte.
constexpr std::array<std::uint16_t, 100> two_digit_texts = [] {
  std::array<std::uint16_t, 100> texts{};
  for (unsigned x = 0; x < texts.size(); ++x) {
    texts[x] = static_cast<std::uint16_t>(('0' + x / 10) | (('0' + x % 10) << 8));
  }
  return texts;
}();

// The exponent's four bytes, "E-39" to "E+39", for k from -39 to 39, the
// "E" in the low byte.
constexpr int lowest_k = -39;
constexpr std::array<std::uint32_t, 79> exponent_texts = [] {
  std::array<std::uint32_t, 79> texts{};
  for (int k = lowest_k; k < lowest_k + static_cast<int>(texts.size()); ++k) {
    const std::uint32_t sign = k < 0 ? std::uint32_t{'-'} : std::uint32_t{'+'};
    const std::uint32_t magnitude_text = two_digit_texts[static_cast<std::size_t>(k < 0 ? -k : k)];
    texts[static_cast<std::size_t>(k - lowest_k)] = 'E' | (sign << 8) | (magnitude_text << 16);
  }
  return texts;
}();

// The text of x < 10^8, its first digit in the low byte. x is split into
// two halves of four digits, the halves into pairs and the pairs into
// digits, the parts of each split side by side in one word: one
// multiplication and shift then divides them all, since no part's product
// reaches the next part. (y * 5243) >> 19 is y / 100 for every y below 10^4.
constexpr std::uint64_t eight_digit_text(std::uint64_t x) {
  const std::uint64_t high = x / 10000;
  std::uint64_t parts = high | ((x - high * 10000) << 32);  // two parts below 10^4
  std::uint64_t quotients = ((parts * 5243) >> 19) & 0x0000007F0000007F;
  parts = quotients | ((parts - quotients * 100) << 16);  // four parts below 100
  quotients = ((parts * 103) >> 10) & 0x000F000F000F000F;
  parts = quotients | ((parts - quotients * 10) << 8);  // eight digits
  return parts + 0x3030303030303030;
}

// Writes the low `count` bytes of text to out, the low byte first: one
// store on a little-endian host.
template <std::size_t count>
void put_text(char* out, std::uint64_t text) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &text, count);
  } else {
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<char>(text >> (8 * i));
  }
}

}  // namespace

Real6Text format_real6(Real6 v, int n) {
  n = std::clamp(n, fewest_digits, most_digits);
  const Raw raw = raw_bits(v);
  const KeptDigits d = cut_scaled_value(scaled_value(raw), n);

  // Sign position, D1, ".", D2 to Dn, "E", the sign of k, two digits of |k|.
  // The sign position follows the sign bit alone, so it is "-" even for a
  // zero whose sign bit is set (no operation makes one).
  //
  // The digits are written as eleven, padded with zeros: D1, then D2 and D3,
  // then D4 to D11 at once. For fewer digits the exponent overwrites the
  // padding from byte n + 2 on, and of D4 to D11 only those before byte
  // n + 2 are kept, so that the bytes after the exponent stay zero.
  Real6Text text{};
  const std::uint64_t eleven = d.digits * powers_of_ten[static_cast<std::size_t>(most_digits - n)];
  const std::uint64_t first_three = eleven / 100000000;
  const std::uint64_t first = (first_three * 5243) >> 19;  // first_three / 100, below 10
  std::uint64_t last_eight = eight_digit_text(eleven - first_three * 100000000);
  if (n < most_digits) last_eight &= n > 3 ? ~std::uint64_t{0} >> (8 * (most_digits - n)) : 0;
  text.bytes[0] = is_negative(raw) ? '-' : ' ';
  put_text<4>(text.bytes + 1,
              ('0' + first) | ('.' << 8) |
                  (std::uint64_t{two_digit_texts[first_three - first * 100]} << 16));
  put_text<8>(text.bytes + 5, last_eight);

  // k lies from -39 (a value below 10^-38) to 38 (at most 1.7 * 10^38).
  put_text<4>(text.bytes + n + 2, exponent_texts[static_cast<std::size_t>(d.k - lowest_k)]);
  text.size = static_cast<std::uint8_t>(n + 6);
  return text;
}

int real6_text_digits(std::int16_t width, std::int16_t decimals) {
  // The program always passes a negative decimals argument, which selects
  // the exponent form. A decimals argument of 0 or more would select a
  // fixed-point form that nothing here asks for; it is treated as the
  // exponent form too.
  static_cast<void>(decimals);
  return std::clamp(width - 6, fewest_digits, most_digits);
}
