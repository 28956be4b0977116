// The text the check prints: lines gathered in a fixed area and written to
// standard output in one go. A line that does not fit is left out whole,
// with every line after it, so that the first line, the verdict, always
// goes.
#ifndef MATRIX_REPORT_CHECK_CHECK_TEXT_H
#define MATRIX_REPORT_CHECK_CHECK_TEXT_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "check/check_input.h"
#include "runtime/frame.h"

// One part of a form (CheckText::put_form): a number, a text as it
// stands, bytes quoted or in hexadecimal, a position or an address.
class FormPart {
 public:
  enum class Kind : std::uint8_t { number, text, quoted, hex, position, address };

  template <typename Integer, std::enable_if_t<std::is_integral_v<Integer>, int> = 0>
  FormPart(Integer number) : kind_(Kind::number), number_(static_cast<std::int64_t>(number)) {}
  FormPart(std::string_view text) : kind_(Kind::text), text_(text) {}
  FormPart(const char* text) : kind_(Kind::text), text_(text) {}
  FormPart(InputPosition at) : kind_(Kind::position), at_(at) {}
  FormPart(ErrorAddress address) : kind_(Kind::address), address_(address) {}
  static FormPart quoted(std::string_view bytes) { return {Kind::quoted, bytes}; }
  // "EF BB BF".
  static FormPart hex(std::string_view bytes) { return {Kind::hex, bytes}; }

  Kind kind() const { return kind_; }
  std::int64_t number() const { return number_; }
  std::string_view text() const { return text_; }
  InputPosition at() const { return at_; }
  ErrorAddress address() const { return address_; }

 private:
  FormPart(Kind kind, std::string_view bytes) : kind_(kind), text_(bytes) {}

  Kind kind_;
  std::int64_t number_ = 0;
  std::string_view text_;
  InputPosition at_{0, 0};
  ErrorAddress address_{0, 0};
};

class CheckText {
 public:
  static constexpr std::size_t capacity = 16384;

  void clear() {
    size_ = 0;
    line_start_ = 0;
    full_ = false;
  }
  std::string_view view() const { return {bytes_, size_}; }

  void put(std::string_view text);
  void put(char byte) { put(std::string_view(&byte, 1)); }
  void put_number(std::int64_t value);
  // The number, then `one` after 1 and `many` after any other.
  void put_count(std::int64_t value, std::string_view one, std::string_view many);
  // Two upper-case hexadecimal digits.
  void put_hex_byte(std::uint8_t byte);
  // "SSSS:OOOO", as the run-time error report has it.
  void put_address(ErrorAddress address);
  // "line:column".
  void put_position(InputPosition at);
  // The bytes between double quotes: a quote or a backslash with a
  // backslash before it, a byte outside 33..126 as \xHH.
  void put_quoted(std::string_view bytes);
  // `form` with each "{}" in it replaced by the next of `parts`.
  void put_form(std::string_view form, std::initializer_list<FormPart> parts);

 private:
  char bytes_[capacity];
  std::size_t size_ = 0;
  std::size_t line_start_ = 0;  // where the line being put began
  bool full_ = false;
};

#endif
