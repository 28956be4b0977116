// Every statement of the report has its own check point: the address that
// the run-time error report names when that statement fails. A statement
// inside a loop has one check point for all its repetitions.
#ifndef MATRIX_REPORT_REPORT_STATEMENT_POINTS_H
#define MATRIX_REPORT_REPORT_STATEMENT_POINTS_H

#include <cstdint>

#include "runtime/frame.h"

enum class StatementPoint : std::uint16_t {
  // Program flow.
  open_input = 1,
  open_result,
  header,
  too_large_on_screen,
  too_large_in_result,
  close_result,
  // Matrix load and even-row sum.
  load_element,
  row_sum_addition,
  total_addition,
  sum_rule_1_in_result,
  sum_rule_1_on_screen,
  sum_line_in_result,
  sum_line_on_screen,
  sum_rule_2_in_result,
  sum_rule_2_on_screen,
  // Column replacement.
  vector_element,
  replacement_heading_1,
  replacement_heading_2,
  replacement_heading_3,
  replacement_heading_4,
  replacement_heading_5,
  replacement_heading_6,
  replacement_heading_7,
  replacement_heading_8,
  column_number_on_screen,
  column_number_in_result,
  none_replaced_1,
  none_replaced_2,
  none_replaced_3,
  none_replaced_4,
  replacement_closing_1,
  replacement_closing_2,
  replacement_closing_3,
  replacement_closing_4,
  replacement_closing_5,
  replacement_closing_6,
  replacement_closing_7,
  replacement_closing_8,
  replacement_closing_9,
  replacement_closing_10,
  // Final matrix section.
  transposed_heading_on_screen,
  transposed_heading_in_result,
  transposed_row_on_screen,
  transposed_element_on_screen,
  transposed_element_in_result,
  plain_heading_1,
  plain_heading_2,
  plain_heading_3,
  plain_heading_4,
  plain_heading_5,
  plain_heading_6,
  plain_heading_7,
  plain_heading_8,
  plain_heading_9,
  plain_heading_10,
  plain_row_on_screen,
  plain_element_on_screen,
  plain_element_in_result,
  final_closing_1,
  final_closing_2,
  final_closing_3,
  final_closing_4,
  final_closing_5,
};

// A statement's own number, which the frame keeps beside its address.
constexpr std::uint16_t number_of(StatementPoint point) {
  return static_cast<std::uint16_t>(point);
}

// Check points sit 0x17 bytes apart in segment 0, from offset 0x0031 on:
// fixed, distinct and never 0.
constexpr ErrorAddress address_of(StatementPoint point) {
  return {0, static_cast<std::uint16_t>(0x001A + 0x17 * number_of(point))};
}

// The check that follows a statement: its address and its number.
inline void check_statement(StatementPoint point) { check_io(address_of(point), number_of(point)); }

#endif
