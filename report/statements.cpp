/*
 * Carries out the report's statements one at a time and checks each before the next starts, so
 * that a failure is reported at its own StatementPoint.
 */
#include "report/statements.h"

#include "base/run_codes.h"
#include "report/program_state.h"
#include "runtime/console.h"
#include "textio/field_write.h"
#include "textio/real_field.h"

TextStream& stream_of(Output to) { return to == Output::on_screen ? screen : result_file; }

void write_line(Output to, std::string_view text, StatementPoint at) {
  TextStream& s = stream_of(to);
  write_string(s, text, 0);
  write_line_end(s);
  check_statement(at);
}

void write_lines(std::span<const ReportLine> lines) {
  for (const ReportLine& line : lines) write_line(line.to, line.text, line.at);
}

Real6 read_real_statement(StatementPoint at) {
  const Real6 value = read_real(input_file);
  end_statement(input_file);
  // A failed read ends the run here, so the caller never stores its value.
  check_statement(at);
  return value;
}

Real6 add_statement(Real6 a, Real6 b, StatementPoint at, const FailedAddition& if_failed) {
  const std::optional<Real6> sum = real6_add(a, b);
  if (!sum) {
    run_facts.failed_addition = if_failed;
    // Does not return: the operands must be kept before it, and the dereference below is reached
    // only with a sum.
    run_error(code_overflow, address_of(at), number_of(at));
  }
  return *sum;
}
