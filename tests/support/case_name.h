// The names of the cases of a parameterised test, for GoogleTest's test
// names: INSTANTIATE_TEST_SUITE_P(Prefix, Suite, values, case_name).
// A case is named by its `name` member, or is itself a name (a string); a
// combination of cases (a std::tuple) joins its parts' names with '_'.
#ifndef MATRIX_REPORT_TESTS_SUPPORT_CASE_NAME_H
#define MATRIX_REPORT_TESTS_SUPPORT_CASE_NAME_H

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include <gtest/gtest.h>

namespace case_naming {

template <typename Case>
std::string name_of(const Case& c) {
  if constexpr (std::is_convertible_v<const Case&, std::string_view>) {
    return std::string(std::string_view(c));
  } else {
    return std::string(c.name);
  }
}

template <typename... Parts>
std::string name_of(const std::tuple<Parts...>& parts) {
  std::string name;
  // Appended piece by piece: operator+ on a temporary here trips a false
  // -Wrestrict report of GCC 12 at -O3.
  std::apply(
      [&name](const Parts&... part) {
        ((name.append(name.empty() ? "" : "_").append(name_of(part))), ...);
      },
      parts);
  return name;
}

struct CaseName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return name_of(info.param);
  }
};

}  // namespace case_naming

inline constexpr case_naming::CaseName case_name{};

#endif
