// The statement shapes the report is made of, each followed by its check.
#ifndef MATRIX_REPORT_REPORT_STATEMENTS_H
#define MATRIX_REPORT_REPORT_STATEMENTS_H

#include <span>
#include <string_view>

#include "real6/real6.h"
#include "report/statement_points.h"
#include "textio/text_stream.h"

enum class Output : std::uint8_t { on_screen, in_result };

// One fixed line of the report: a line statement on one output.
struct ReportLine {
  Output to;
  std::string_view text;
  StatementPoint at;
};

TextStream& stream_of(Output to);

// A line statement with one text field (or none when `text` is empty).
void write_line(Output to, std::string_view text, StatementPoint at);

// A block of fixed lines, in order.
void write_lines(std::span<const ReportLine> lines);

// One real read from the input file as a statement of its own.
Real6 read_real_statement(StatementPoint at);

// A statement-level addition, real6_add(a, b): an overflow keeps
// `if_failed`, its place and operands, in the run's facts and ends the run
// with code 205 at the statement's check point.
Real6 add_statement(Real6 a, Real6 b, StatementPoint at, const FailedAddition& if_failed);

// The field widths of the two real formats of the report.
constexpr std::int16_t element_width = 17;
constexpr std::int16_t sum_width = 3;
constexpr std::int16_t exponent_form = -1;

#endif
