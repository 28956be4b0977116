// The vector, the replacement of every column with no positive element,
// and the list of the replaced columns.
#include "real6/real6.h"
#include "report/program_flow.h"
#include "report/program_state.h"
#include "report/report_texts.h"
#include "report/statements.h"
#include "textio/field_write.h"

namespace {

using enum Output;
using enum StatementPoint;

constexpr ReportLine heading[] = {
    {on_screen, report_text::blank_19, replacement_heading_1},
    {on_screen, report_text::blank_19, replacement_heading_2},
    {in_result, report_text::blank_19, replacement_heading_3},
    {in_result, report_text::blank_19, replacement_heading_4},
    {on_screen, report_text::rule, replacement_heading_5},
    {in_result, report_text::rule, replacement_heading_6},
    {on_screen, report_text::replaced_label, replacement_heading_7},
    {in_result, report_text::replaced_label, replacement_heading_8},
};

// The screen's blank line is one space wider than the result file's.
constexpr ReportLine nothing_replaced[] = {
    {on_screen, report_text::blank_7, none_replaced_1},
    {in_result, report_text::blank_6, none_replaced_2},
    {on_screen, report_text::none_replaced, none_replaced_3},
    {in_result, report_text::none_replaced, none_replaced_4},
};

// The first line of each output also ends the list of column numbers.
constexpr ReportLine closing[] = {
    {on_screen, report_text::blank_8, replacement_closing_1},
    {on_screen, report_text::rule, replacement_closing_2},
    {on_screen, report_text::blank_8, replacement_closing_3},
    {on_screen, report_text::blank_8, replacement_closing_4},
    {on_screen, report_text::rule, replacement_closing_5},
    {in_result, report_text::blank_8, replacement_closing_6},
    {in_result, report_text::rule, replacement_closing_7},
    {in_result, report_text::blank_8, replacement_closing_8},
    {in_result, report_text::blank_8, replacement_closing_9},
    {in_result, report_text::rule, replacement_closing_10},
};

bool is_positive(Real6 value) { return real6_compare(value, Real6{}) == Real6Order::greater; }

// "j," with no line end, so the list stays on the current line.
void write_column_number(Output to, std::int8_t column, StatementPoint at) {
  TextStream& s = stream_of(to);
  write_integer(s, column, 0);
  write_char(s, report_text::column_separator, 0);
  end_statement(s);
  check_statement(at);
}

}  // namespace

void column_replacement_section() {
  // 1. The vector has `cols` entries, whatever the number of rows.
  const std::int8_t last_col = cols;
  for (std::int8_t k = 1; k <= last_col; ++k) vector[k] = read_real_statement(vector_element);
  // 2. Heading.
  write_lines(heading);
  // 3. A column is replaced when its scan reaches the last row without
  // meeting a positive element.
  replaced_count = 0;
  for (std::int8_t j = 1; j <= last_col; ++j) {
    const std::int8_t last_row = rows;
    for (std::int8_t i = 1; i <= last_row; ++i) {
      if (is_positive(grid.at(i, j))) break;
      if (i == rows) {
        ++replaced_count;
        write_column_number(on_screen, j, column_number_on_screen);
        write_column_number(in_result, j, column_number_in_result);
        for (std::int8_t k = 1; k <= last_row; ++k) grid.at(k, j) = vector[k];
      }
    }
  }
  // 4 and 5.
  if (replaced_count == 0) write_lines(nothing_replaced);
  write_lines(closing);
}
