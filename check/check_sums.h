// Where the report's even-row sum overflowed. The report keeps only its
// sums; the check finds the failing addition again from the matrix the
// report read, making the same additions in the same order. real6_add is
// exact to the bit, so it overflows at the very same one.
#ifndef MATRIX_REPORT_CHECK_CHECK_SUMS_H
#define MATRIX_REPORT_CHECK_CHECK_SUMS_H

#include <cstdint>
#include <optional>

#include "real6/real6.h"

struct SumOverflow {
  bool in_row;      // a row's sum; otherwise the total of the rows
  std::int8_t row;  // the row whose value, or whose sum, was being added
  std::int8_t col;  // in a row's sum: the column whose value was added
  Real6 so_far;     // the row's sum, or the total, before the addition
  Real6 added;      // the value, or the row's sum, being added
};

// None when the sums of the matrix the report read do not overflow.
std::optional<SumOverflow> find_sum_overflow();

#endif
