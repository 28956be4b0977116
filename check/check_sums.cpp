#include "check/check_sums.h"

#include "report/program_state.h"

namespace {

bool is_negative(Real6 value) { return real6_compare(value, Real6{}) == Real6Order::less; }

}  // namespace

// The report's own steps: each even row adds its values from the left and
// drops its sum at a negative value; then the rows' sums go to the total,
// row after row.
std::optional<SumOverflow> find_sum_overflow() {
  if (rows > matrix_size_limit || cols > matrix_size_limit) return std::nullopt;
  Real6 sums[matrix_size_limit + 1] = {};
  const std::int8_t last_row = rows;
  const std::int8_t last_col = cols;
  for (std::int8_t i = 2; i <= last_row; i = static_cast<std::int8_t>(i + 2)) {
    for (std::int8_t j = 1; j <= last_col; ++j) {
      const Real6 value = grid.at(i, j);
      if (is_negative(value)) {
        sums[i] = Real6{};
        break;
      }
      const std::optional<Real6> sum = real6_add(sums[i], value);
      if (!sum) return SumOverflow{true, i, j, sums[i], value};
      sums[i] = *sum;
    }
  }
  Real6 total{};
  for (std::int8_t i = 1; i <= last_row; ++i) {
    const std::optional<Real6> sum = real6_add(sums[i], total);
    if (!sum) return SumOverflow{false, i, 0, total, sums[i]};
    total = *sum;
  }
  return std::nullopt;
}
