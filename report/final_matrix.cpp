// The last section: the matrix transposed when it is square, otherwise as
// the column replacement left it, then the closing lines.
#include "report/program_flow.h"
#include "report/program_state.h"
#include "report/report_texts.h"
#include "report/statements.h"
#include "textio/field_write.h"
#include "textio/real_field.h"

namespace {

using enum Output;
using enum StatementPoint;

constexpr ReportLine plain_heading[] = {
    {on_screen, report_text::blank_9, plain_heading_1},
    {in_result, report_text::blank_9, plain_heading_2},
    {on_screen, report_text::not_transposed, plain_heading_3},
    {in_result, report_text::not_transposed, plain_heading_4},
    {on_screen, report_text::blank_9, plain_heading_5},
    {in_result, report_text::blank_9, plain_heading_6},
    {on_screen, report_text::after_replacement, plain_heading_7},
    {in_result, report_text::after_replacement, plain_heading_8},
    {on_screen, report_text::blank_9, plain_heading_9},
    {in_result, report_text::blank_9, plain_heading_10},
};

constexpr ReportLine transposed_heading[] = {
    {on_screen, report_text::transposed, transposed_heading_on_screen},
    {in_result, report_text::transposed, transposed_heading_in_result},
};

// The first screen line ends the last matrix row on the screen.
constexpr ReportLine closing[] = {
    {in_result, report_text::blank_8, final_closing_1},
    {in_result, report_text::rule, final_closing_2},
    {on_screen, report_text::blank_8, final_closing_3},
    {on_screen, report_text::blank_8, final_closing_4},
    {on_screen, report_text::rule, final_closing_5},
};

// An element and its gap: the gap after it when transposed, before it
// otherwise. On the screen the row goes on; in the result file every
// element has a line of its own. `element` is the value's field text, made
// once for both outputs.
void write_element(Output to, const Real6Text& element, bool gap_first, StatementPoint at) {
  TextStream& s = stream_of(to);
  if (gap_first) write_string(s, report_text::element_gap, 0);
  write_real_text(s, element, element_width);
  if (!gap_first) write_string(s, report_text::element_gap, 0);
  if (to == on_screen) {
    end_statement(s);
  } else {
    write_line_end(s);
  }
  check_statement(at);
}

Real6Text element_text(Real6 value) { return real_field_text(value, element_width); }

void show_final_matrix(const Matrix10& matrix) {
  const std::int8_t last_row = rows;
  if (rows == cols) {
    write_lines(transposed_heading);
    for (std::int8_t i = 1; i <= last_row; ++i) {
      write_line(on_screen, {}, transposed_row_on_screen);
      const std::int8_t last_col = cols;
      for (std::int8_t j = 1; j <= last_col; ++j) {
        backup.at(i, j) = matrix.at(j, i);
        const Real6Text element = element_text(backup.at(i, j));
        write_element(on_screen, element, false, transposed_element_on_screen);
        write_element(in_result, element, false, transposed_element_in_result);
      }
    }
    return;
  }
  write_lines(plain_heading);
  for (std::int8_t i = 1; i <= last_row; ++i) {
    write_line(on_screen, {}, plain_row_on_screen);
    const std::int8_t last_col = cols;
    for (std::int8_t j = 1; j <= last_col; ++j) {
      const Real6Text element = element_text(matrix.at(i, j));
      write_element(on_screen, element, true, plain_element_on_screen);
      write_element(in_result, element, true, plain_element_in_result);
    }
  }
}

}  // namespace

void final_matrix_section() {
  show_final_matrix(grid);
  write_lines(closing);
}
