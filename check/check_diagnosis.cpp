#include "check/check_diagnosis.h"

#include <optional>

#include "base/run_codes.h"
#include "check/check_notes.h"
#include "check/check_reads.h"
#include "check/check_refusal.h"
#include "check/check_texts.h"
#include "report/program_state.h"
#include "report/report_texts.h"
#include "report/statement_points.h"
#include "report/statements.h"
#include "runtime/frame.h"
#include "textio/real_field.h"

namespace {

namespace say = check_text;

// ---- Pieces of a stop line -----------------------------------------------------

// "; the report stops here with run-time error NNN at SSSS:OOOO, " and
// what the report was doing, a form with its parts.
void put_stop(std::string_view doing, std::initializer_list<FormPart> parts = {}) {
  diagnosis.put_form(say::stops, {exit_code, error_address});
  diagnosis.put_form(doing, parts);
}

// "; the report stops here ... reading a matrix value (row 2, column 3)"
// and the like, for read n.
void put_reading(std::size_t n) {
  const std::int64_t index = static_cast<std::int64_t>(n) - static_cast<std::int64_t>(header_reads);
  const std::int64_t per_row = matrix_cols();
  if (index < 0) {
    put_stop(n == 0 ? say::reading_rows : say::reading_cols);
  } else if (per_row > 0 && index < matrix_values()) {
    put_stop(say::reading_value, {index / per_row + 1, index % per_row + 1});
  } else {
    put_stop(say::reading_vector, {index - matrix_values() + 1});
  }
}

// ---- Stops ----------------------------------------------------------------------

// Whether the input is a folder. Under the report's own name, the name
// last tried is asked for its entry ".", which only a folder lists.
bool input_is_folder(Host& wrapped) {
  if (check_record.target.kind != TargetKind::working_folder) {
    return wrapped.is_folder(check_record.target.path);
  }
  char probe[stream_name_limit + 3];
  const std::size_t size = check_record.input_name_size;
  for (std::size_t i = 0; i < size; ++i) probe[i] = check_record.input_name[i];
  probe[size] = '\\';
  probe[size + 1] = '.';
  char found[stream_name_limit + 4];
  return wrapped.find_case_blind(std::string_view(probe, size + 2), found, sizeof found);
}

void open_stop(Host& wrapped) {
  begin_line(nullptr);
  std::string_view why = say::open_refused;
  CheckFinding finding = CheckFinding::open_refused;
  if (exit_code == code_file_not_found) {
    why = say::no_file;
    finding = CheckFinding::no_file;
  } else if (exit_code == code_path_not_found) {
    why = say::no_folder;
    finding = CheckFinding::no_folder;
  } else if (exit_code == code_access_denied && input_is_folder(wrapped)) {
    why = say::folder_in_place;
    finding = CheckFinding::folder_in_place;
  } else if (exit_code == code_access_denied) {
    why = say::access_denied;
  } else if (exit_code == code_too_many_open_files) {
    why = say::too_many_files;
  }
  check_verdict.finding = finding;
  diagnosis.put(why);
  // A name given as a file is opened as it stands; the others are
  // matched in any case.
  if (finding == CheckFinding::no_file && check_record.target.kind != TargetKind::file) {
    diagnosis.put(say::any_case);
  }
  put_stop(say::opening_input);
}

// A statement that reads ended with `exit_code`: 106 for the token it
// gathered last, else a refused read where the bytes read so far end.
// Returns the read that the line names, or no_read.
std::size_t read_stop(StatementPoint point) {
  const std::size_t last = check_record.read_count;
  if (exit_code == code_invalid_number && last > 0) {
    const TokenRead& read = read_at(last - 1);
    begin_line(&read.at);
    put_refusal(last - 1);
    put_reading(last - 1);
    return last - 1;
  }
  const InputPosition at = check_record.input.position_of(check_record.input.seen());
  check_verdict.finding = CheckFinding::read_refused;
  begin_line(&at);
  diagnosis.put(say::read_refused);
  if (exit_code >= code_device_fault_base && exit_code <= code_device_fault_base + 31) {
    diagnosis.put(say::device_fault);
  }
  put_stop(point == StatementPoint::header         ? say::reading_header
           : point == StatementPoint::load_element ? say::reading_matrix
                                                   : say::reading_the_vector);
  return no_read;
}

void other_stop() {
  check_verdict.finding = CheckFinding::other_stop;
  begin_line(nullptr);
  diagnosis.put_form(say::stops_elsewhere, {exit_code, error_address});
  diagnosis.put(say::writing);
}

// The addition that overflowed, as the report kept it.
void overflow_stop(StatementPoint point) {
  const bool in_row = point == StatementPoint::row_sum_addition;
  const FailedAddition& sum = run_facts.failed_addition;
  const std::size_t n = read_of_element(sum.row, in_row ? sum.col : 1);
  begin_line(n == no_read ? nullptr : &read_at(n).at);
  // The values as the report prints a matrix element.
  const ShownValue added(sum.added, element_width);
  const ShownValue so_far(sum.so_far, element_width);
  if (in_row) {
    check_verdict.finding = CheckFinding::row_sum_overflow;
    diagnosis.put_form(say::row_sum,
                       {sum.row, sum.col, added.view(), so_far.view(), largest_number().view()});
    put_stop(say::adding_row, {sum.row, sum.col});
  } else {
    check_verdict.finding = CheckFinding::total_overflow;
    diagnosis.put_form(say::total, {sum.row, added.view(), so_far.view(), largest_number().view()});
    put_stop(say::adding_total, {sum.row});
  }
}

// ---- Status 0 -------------------------------------------------------------------

void too_large_line() {
  check_verdict.finding = CheckFinding::too_large;
  const bool by_rows = rows > matrix_size_limit;
  const std::size_t n = by_rows ? 0 : 1;
  begin_line(n < check_record.read_count ? &read_at(n).at : nullptr);
  const std::int32_t declared = header_value(n);
  const std::int8_t kept = by_rows ? rows : cols;
  diagnosis.put_form(say::too_large_1,
                     {declared, by_rows ? say::too_large_rows : say::too_large_cols});
  if (declared != kept) diagnosis.put_form(say::kept_as, {kept});
  diagnosis.put_form(say::too_large_2,
                     {matrix_size_limit, matrix_size_limit, report_text::too_large});
  diagnosis.put(say::status_0);
}

// What of the reads found no data: the last values, or the header itself.
void put_past_end() {
  const std::size_t past_end = empty_reads();
  if (past_end == 0) return;
  std::size_t header_past_end = 0;
  for (std::size_t n = 0; n < header_reads && n < check_record.read_count; ++n) {
    header_past_end += read_at(n).size == 0 ? 1 : 0;
  }
  if (header_past_end == header_reads) {
    diagnosis.put(say::past_end_header);
  } else if (header_past_end == 1) {
    diagnosis.put(say::past_end_cols);
  } else if (past_end == 1) {
    diagnosis.put(say::past_end_last_one);
  } else {
    diagnosis.put_form(say::past_end_last, {past_end});
  }
}

void complete_line() {
  check_verdict.finding = CheckFinding::completes;
  begin_line(nullptr);
  diagnosis.put_form(rows < 0 || cols < 0 ? say::completes_no_matrix : say::completes,
                     {rows, cols});
  diagnosis.put_count(matrix_values(), say::matrix_value, say::matrix_values);
  diagnosis.put(say::and_);
  diagnosis.put_count(matrix_cols(), say::vector_value, say::vector_values);
  diagnosis.put(say::read);
  put_past_end();
  if (replaced_count == 0) {
    diagnosis.put(say::none_replaced);
  } else if (replaced_count == 1) {
    diagnosis.put(say::one_replaced);
  } else {
    diagnosis.put_form(say::some_replaced, {replaced_count});
  }
  diagnosis.put(say::status_0);
}

}  // namespace

void diagnose(Host& wrapped, int status) {
  look_past_last_token(wrapped);
  begin_diagnosis(status);
  std::size_t named_read = no_read;
  // The check points at which the check can say more than the code are
  // where the report opens and reads its input and adds up its sums; a
  // stop at any other is told by its code and address alone.
  const bool stopped = error_statement != 0;
  const std::optional<StatementPoint> point =
      stopped ? std::optional(static_cast<StatementPoint>(error_statement)) : std::nullopt;
  if (!stopped && (rows > matrix_size_limit || cols > matrix_size_limit)) {
    too_large_line();
  } else if (!stopped) {
    complete_line();
  } else if (point == StatementPoint::open_input) {
    open_stop(wrapped);
  } else if (point == StatementPoint::header || point == StatementPoint::load_element ||
             point == StatementPoint::vector_element) {
    named_read = read_stop(*point);
  } else if (exit_code == code_overflow && (point == StatementPoint::row_sum_addition ||
                                            point == StatementPoint::total_addition)) {
    overflow_stop(*point);
  } else {
    other_stop();
  }
  const bool header_passed =
      !stopped || (point != StatementPoint::open_input && point != StatementPoint::header);
  put_notes(wrapped, named_read, header_passed);
  diagnosis.put('\n');
}
