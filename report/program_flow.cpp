#include "report/program_flow.h"

#include "report/program_state.h"
#include "report/report_texts.h"
#include "report/statements.h"
#include "runtime/console.h"
#include "runtime/frame.h"
#include "textio/field_write.h"
#include "textio/token_read.h"

void run_report() {
  start_runtime();
  clear_report_state();
  start_screen();
  run_matrix_report();
}

void run_matrix_report() {
  // 1. Bind the two fixed files.
  bind_name(input_file, report_text::input_name);
  bind_name(result_file, report_text::result_name);
  // 2. Clear the screen.
  clear_screen();
  // 3. The input is opened first, so a missing input leaves the result
  // file as it was.
  open_read(input_file);
  check_statement(StatementPoint::open_input);
  open_write(result_file);
  check_statement(StatementPoint::open_result);
  // 4. Header.
  // The values as read are kept too, for a reader after the run.
  run_facts.header_values[0] = read_integer(input_file);
  rows = kept_header_value(run_facts.header_values[0]);
  run_facts.header_values[1] = read_integer(input_file);
  cols = kept_header_value(run_facts.header_values[1]);
  end_statement(input_file);
  check_statement(StatementPoint::header);
  // 5. Size check, signed: sizes of 0 or below pass and run no loop.
  if (rows > matrix_size_limit || cols > matrix_size_limit) {
    write_line(Output::on_screen, report_text::too_large, StatementPoint::too_large_on_screen);
    write_line(Output::in_result, report_text::too_large, StatementPoint::too_large_in_result);
  } else {
    // 6 to 8. The report.
    even_row_sum_section();
    column_replacement_section();
    final_matrix_section();
  }
  // 9. Close the result file and end; the input file stays open.
  close_stream(result_file);
  check_statement(StatementPoint::close_result);
  halt_program(0);
}
