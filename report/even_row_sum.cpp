// Matrix load and the sum of the even rows that hold no negative element.
#include "real6/real6.h"
#include "report/program_flow.h"
#include "report/program_state.h"
#include "report/report_texts.h"
#include "report/statements.h"
#include "textio/field_write.h"
#include "textio/real_field.h"

namespace {

bool is_negative(Real6 value) { return real6_compare(value, Real6{}) == Real6Order::less; }

// `sum` is the total's field text, made once for both outputs.
void write_sum_line(Output to, const Real6Text& sum, StatementPoint at) {
  TextStream& s = stream_of(to);
  write_string(s, report_text::sum_label, 0);
  write_real_text(s, sum, sum_width);
  write_line_end(s);
  check_statement(at);
}

}  // namespace

void even_row_sum_section() {
  // 1. Load, row after row.
  const std::int8_t last_row = rows;
  for (std::int8_t i = 1; i <= last_row; ++i) {
    const std::int8_t last_col = cols;
    for (std::int8_t j = 1; j <= last_col; ++j) {
      grid.at(i, j) = read_real_statement(StatementPoint::load_element);
    }
  }
  // 2. Row sums: an even row adds its elements from the left; a negative
  // element discards the row's sum and ends its scan.
  even_sum = Real6{};
  for (std::int8_t i = 1; i <= last_row; ++i) row_sums[i] = Real6{};
  for (std::int8_t i = 1; i <= last_row; ++i) {
    if (i % 2 != 0) continue;
    const std::int8_t last_col = cols;
    for (std::int8_t j = 1; j <= last_col; ++j) {
      if (is_negative(grid.at(i, j))) {
        row_sums[i] = Real6{};
        break;
      }
      row_sums[i] = add_statement(row_sums[i], grid.at(i, j), StatementPoint::row_sum_addition,
                                  {i, j, row_sums[i], grid.at(i, j)});
    }
  }
  // 3. Total, row after row, so that every rounding falls the same way.
  for (std::int8_t i = 1; i <= last_row; ++i) {
    even_sum = add_statement(row_sums[i], even_sum, StatementPoint::total_addition,
                             {i, 0, even_sum, row_sums[i]});
  }
  // 4. The sum between two rules, the result file first on each line.
  write_line(Output::in_result, report_text::rule, StatementPoint::sum_rule_1_in_result);
  write_line(Output::on_screen, report_text::rule, StatementPoint::sum_rule_1_on_screen);
  const Real6Text sum = real_field_text(even_sum, sum_width);
  write_sum_line(Output::in_result, sum, StatementPoint::sum_line_in_result);
  write_sum_line(Output::on_screen, sum, StatementPoint::sum_line_on_screen);
  write_line(Output::in_result, report_text::rule, StatementPoint::sum_rule_2_in_result);
  write_line(Output::on_screen, report_text::rule, StatementPoint::sum_rule_2_on_screen);
}
