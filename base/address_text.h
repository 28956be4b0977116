// Upper-case hexadecimal digits, and a check point's address in the form
// "SSSS:OOOO" (segment, ":", offset, four digits each) that the run-time
// error report prints and the check repeats.
#ifndef MATRIX_REPORT_BASE_ADDRESS_TEXT_H
#define MATRIX_REPORT_BASE_ADDRESS_TEXT_H

#include <cstddef>
#include <cstdint>
#include <string_view>

// The low `count` hexadecimal digits of `value` at `at`, leading zeros kept.
constexpr void put_hex_digits(std::uint32_t value, std::size_t count, char* at) {
  constexpr char digits[] = "0123456789ABCDEF";
  for (std::size_t i = count; i > 0; --i) {
    at[i - 1] = digits[value & 0xF];
    value >>= 4;
  }
}

constexpr std::size_t address_text_size = 9;

struct AddressText {
  char bytes[address_text_size];
  constexpr std::string_view view() const { return {bytes, address_text_size}; }
};

constexpr AddressText address_text(std::uint16_t segment, std::uint16_t offset) {
  AddressText text{};
  put_hex_digits(segment, 4, text.bytes);
  text.bytes[4] = ':';
  put_hex_digits(offset, 4, text.bytes + 5);
  return text;
}

#endif
