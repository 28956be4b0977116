#include "check/check_diagnosis.h"

#include <optional>

#include "base/run_codes.h"
#include "check/check_text.h"
#include "check/check_texts.h"
#include "report/check_points.h"
#include "report/program_state.h"
#include "report/report_texts.h"
#include "report/statements.h"
#include "runtime/frame.h"
#include "textio/integer_text.h"
#include "textio/real_field.h"

CheckVerdict check_verdict;

namespace {

namespace say = check_text;

CheckText out;

constexpr std::size_t no_read = most_token_reads;
constexpr std::size_t header_reads = 2;
constexpr std::uint8_t highest_whitespace = 32;
constexpr std::uint8_t end_of_data = 26;

// ---- The run's place ------------------------------------------------------

std::optional<CheckPoint> check_point_at(ErrorAddress address) {
  constexpr auto first = static_cast<std::uint16_t>(CheckPoint::open_input);
  constexpr auto last = static_cast<std::uint16_t>(CheckPoint::final_closing_5);
  for (std::uint16_t p = first; p <= last; ++p) {
    const ErrorAddress candidate = address_of(static_cast<CheckPoint>(p));
    if (candidate.segment == address.segment && candidate.offset == address.offset) {
      return static_cast<CheckPoint>(p);
    }
  }
  return std::nullopt;
}

std::int64_t matrix_cols() { return cols > 0 ? cols : 0; }
std::int64_t matrix_values() { return rows > 0 ? rows * matrix_cols() : 0; }

const TokenRead& read_at(std::size_t n) { return check_record.reads[n]; }

// The index of the read of grid[row, col], row after row after the header.
std::size_t read_of_element(std::int64_t row, std::int64_t col) {
  const std::int64_t n =
      static_cast<std::int64_t>(header_reads) + (row - 1) * matrix_cols() + col - 1;
  return n >= 0 && static_cast<std::size_t>(n) < check_record.read_count
             ? static_cast<std::size_t>(n)
             : no_read;
}

std::size_t token_limit_of(std::size_t n) {
  return n < header_reads ? integer_token_limit : real_token_limit;
}

// Read n begins where read n - 1 ended: both are pieces of one token.
bool continues_token(std::size_t n) {
  if (n == 0 || n >= check_record.read_count) return false;
  const TokenRead& previous = read_at(n - 1);
  return read_at(n).size > 0 && previous.size > 0 && read_at(n).start == previous.end();
}

// Read n is the first part of a token that the reader's limit cut, as far
// as the bytes read tell.
bool cut_after(std::size_t n) {
  if (continues_token(n + 1)) return true;
  if (read_at(n).size != token_limit_of(n)) return false;
  const std::optional<std::uint8_t> next = check_record.input.byte_at(read_at(n).end());
  return next && *next > highest_whitespace;
}

// ---- Pieces of a line ---------------------------------------------------------

void put_file() {
  std::string_view name(check_record.input_name, check_record.input_name_size);
  if (name.empty()) name = text::input_name;
  if (say::names_keep_drive) {
    out.put(name);
    return;
  }
  if (name.size() >= 2 && name[1] == ':') {
    name.remove_prefix(2);
    if (!name.empty() && (name[0] == '\\' || name[0] == '/')) name.remove_prefix(1);
  }
  for (const char c : name) out.put(c == '\\' ? '/' : c);
}

// The first line begun is the verdict's.
void begin_line(const InputPosition* at) {
  if (out.view().empty()) {
    check_verdict.has_position = at != nullptr;
    if (at != nullptr) check_verdict.at = *at;
  }
  put_file();
  if (at != nullptr) {
    out.put(':');
    out.put_position(*at);
  }
  out.put(": ");
}

// "NNN at SSSS:OOOO, " and what the report was doing.
void put_run_error(std::string_view doing_head) {
  out.put_number(exit_code);
  out.put(say::at);
  out.put_address(error_address);
  out.put(", ");
  out.put(doing_head);
}

void put_stop(std::string_view doing_head) {
  out.put(say::stops);
  put_run_error(doing_head);
}

// ", reading a matrix value (row 2, column 3)" and the like, for read n.
void put_reading(std::size_t n) {
  if (n < header_reads) {
    put_stop(n == 0 ? say::reading_rows : say::reading_cols);
    return;
  }
  const std::int64_t index = static_cast<std::int64_t>(n - header_reads);
  const std::int64_t per_row = matrix_cols();
  if (per_row > 0 && index < matrix_values()) {
    put_stop(say::reading_value);
    out.put_number(index / per_row + 1);
    out.put(say::column);
    out.put_number(index % per_row + 1);
  } else {
    put_stop(say::reading_vector);
    out.put_number(index - matrix_values() + 1);
  }
  out.put(')');
}

// A value as the report prints a matrix element, without its sign space.
void put_value(Real6 value) {
  const Real6Text field = real_field_text(value, element_width, exponent_form);
  std::string_view shown = field.view();
  if (!shown.empty() && shown[0] == ' ') shown.remove_prefix(1);
  out.put(shown);
}

// ---- Stops ------------------------------------------------------------------

// Whether the name last tried is a folder: a folder lists itself as ".".
bool input_is_folder(Host& wrapped) {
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
  out.put(why);
  put_stop(say::opening_input);
}

// Not string_view::starts_with, which may throw: the program goes without
// exceptions.
bool starts_with_byte_order_mark(std::string_view token) {
  constexpr std::string_view mark = "\xEF\xBB\xBF";
  return token.size() >= mark.size() && std::string_view(token.data(), mark.size()) == mark;
}

void refused_token_words(const TokenRead& read, std::size_t n) {
  const std::string_view token = read.text();
  const bool whole = n < header_reads;
  if (read.start == 0 && starts_with_byte_order_mark(token)) {
    check_verdict.finding = CheckFinding::byte_order_mark;
    out.put(say::byte_order_mark_1);
    out.put_quoted(token);
    return;
  }
  if (continues_token(n)) {
    check_verdict.finding = CheckFinding::cut_token;
    out.put_quoted(token);
    out.put(say::cut_rest_1);
    out.put_number(static_cast<std::int64_t>(token_limit_of(n)));
    out.put(say::cut_rest_2);
    std::size_t first = n - 1;
    while (continues_token(first)) --first;
    out.put_position(read_at(first).at);
    out.put(say::cut_rest_3);
    return;
  }
  if (cut_after(n)) {
    check_verdict.finding = CheckFinding::cut_token;
    out.put_quoted(token);
    out.put(say::cut_first_1);
    out.put_number(static_cast<std::int64_t>(token_limit_of(n)));
    out.put(say::cut_first_2);
    return;
  }
  const TokenExplanation why = explain_refused_token(token, whole);
  check_verdict.finding = CheckFinding::refused_token;
  check_verdict.token_fault = why.fault;
  out.put_quoted(token);
  out.put(whole ? say::not_a_whole_number : say::not_a_number);
  switch (why.fault) {
    case TokenFault::decimal_comma:
      out.put(say::decimal_comma);
      break;
    case TokenFault::not_ascii:
      out.put(say::not_ascii_1);
      out.put_hex_byte(why.byte);
      out.put(say::not_ascii_2);
      break;
    case TokenFault::not_whole:
      out.put(say::not_whole);
      break;
    case TokenFault::integer_range:
      out.put(say::integer_range);
      break;
    case TokenFault::real_range:
      out.put(say::real_range);
      break;
    case TokenFault::exponent:
      out.put(say::exponent);
      break;
    case TokenFault::stops_early:
      out.put(say::stops_early_1);
      out.put_quoted(std::string_view(token.data(), why.used));
      out.put(say::stops_early_2);
      out.put_quoted(std::string_view(token.data() + why.used, token.size() - why.used));
      break;
    case TokenFault::sign_alone:
      out.put(say::sign_alone);
      break;
    case TokenFault::bad_start:
      out.put(whole ? say::bad_start_whole : say::bad_start_real);
      break;
  }
}

// A statement that reads ended with `exit_code`: 106 for the token it
// gathered last, else a refused read where the bytes read so far end.
void read_stop(CheckPoint point) {
  const std::size_t last = check_record.read_count;
  if (exit_code == code_invalid_number && last > 0) {
    const TokenRead& read = read_at(last - 1);
    begin_line(&read.at);
    refused_token_words(read, last - 1);
    put_reading(last - 1);
    return;
  }
  const InputPosition at = check_record.input.position_of(check_record.input.seen());
  check_verdict.finding = CheckFinding::read_refused;
  begin_line(&at);
  out.put(say::read_refused);
  if (exit_code >= code_device_fault_base && exit_code <= code_device_fault_base + 31) {
    out.put(say::device_fault);
  }
  put_stop(point == CheckPoint::header         ? say::reading_header
           : point == CheckPoint::load_element ? say::reading_matrix
                                               : say::reading_the_vector);
}

void overflow_stop(CheckPoint point) {
  const std::int8_t row = sum_place.row;
  const std::int8_t col = sum_place.col;
  const bool in_row = point == CheckPoint::row_sum_addition;
  const std::size_t n = read_of_element(row, in_row ? col : 1);
  begin_line(n == no_read ? nullptr : &read_at(n).at);
  if (in_row) {
    check_verdict.finding = CheckFinding::row_sum_overflow;
    out.put(say::row_sum_1);
    out.put_number(row);
    out.put(say::row_sum_2);
    out.put_number(col);
    out.put(say::row_sum_3);
    put_value(grid.at(row, col));
    out.put(say::row_sum_4);
    put_value(row_sums[row]);
    out.put(say::largest);
    put_stop(say::adding_row);
    out.put_number(row);
    out.put(" (column ");
    out.put_number(col);
    out.put(')');
  } else {
    check_verdict.finding = CheckFinding::total_overflow;
    out.put(say::total_1);
    out.put_number(row);
    out.put(say::total_2);
    put_value(row_sums[row]);
    out.put(say::total_3);
    put_value(even_sum);
    out.put(say::largest);
    put_stop(say::adding_total);
    out.put_number(row);
    out.put(say::to_total);
  }
}

void other_stop() {
  check_verdict.finding = CheckFinding::other_stop;
  begin_line(nullptr);
  out.put(say::stops_elsewhere);
  put_run_error(say::writing);
}

// ---- Status 0 ------------------------------------------------------------------

// The value a header read gave (0 for none).
std::int32_t header_value(std::size_t n) {
  if (n >= check_record.read_count || read_at(n).size == 0) return 0;
  return parse_integer(read_at(n).text()).value_or(0);
}

void too_large_line() {
  check_verdict.finding = CheckFinding::too_large;
  const bool by_rows = rows > matrix_size_limit;
  const std::size_t n = by_rows ? 0 : 1;
  begin_line(n < check_record.read_count ? &read_at(n).at : nullptr);
  out.put(say::too_large_1);
  const std::int32_t declared = header_value(n);
  const std::int8_t kept = by_rows ? rows : cols;
  out.put_number(declared);
  out.put(by_rows ? say::too_large_rows : say::too_large_cols);
  if (declared != kept) {
    out.put(say::kept_as);
    out.put_number(kept);
    out.put(')');
  }
  out.put(say::too_large_2);
  out.put(text::too_large);
  out.put(say::too_large_3);
  out.put(say::status_0);
}

std::size_t empty_reads() {
  std::size_t count = 0;
  for (std::size_t n = 0; n < check_record.read_count; ++n) count += read_at(n).size == 0 ? 1 : 0;
  return count;
}

void complete_line() {
  check_verdict.finding = CheckFinding::completes;
  begin_line(nullptr);
  out.put(say::completes);
  out.put_number(rows);
  out.put(say::by);
  out.put_number(cols);
  out.put(say::matrix);
  out.put_number(matrix_values());
  out.put(say::matrix_values);
  out.put_number(matrix_cols());
  out.put(say::vector_values);
  const std::size_t past_end = empty_reads();
  if (past_end > 0) {
    out.put(say::past_end_1);
    out.put_number(static_cast<std::int64_t>(past_end));
    out.put(say::past_end_2);
  }
  if (replaced_count == 0) {
    out.put(say::none_replaced);
  } else if (replaced_count == 1) {
    out.put(say::one_replaced);
  } else {
    out.put("; ");
    out.put_number(replaced_count);
    out.put(say::some_replaced);
  }
  out.put(say::status_0);
}

// ---- Notes ----------------------------------------------------------------------

void begin_note(CheckNoteKind kind, const InputPosition& at) {
  out.put('\n');
  begin_line(&at);
  out.put(say::note);
  if (check_verdict.note_count < most_token_reads) {
    check_verdict.notes[check_verdict.note_count++] = {kind, at};
  }
}

// Every header value kept as another, every token cut in pieces but the
// one the first line names, and where the data end if reads went past.
void put_notes(std::size_t named_read) {
  for (std::size_t n = 0; n < header_reads && n < check_record.read_count; ++n) {
    const std::int32_t value = header_value(n);
    const auto kept = static_cast<std::int8_t>(static_cast<std::uint8_t>(value & 0xFF));
    if (value == kept || check_verdict.finding == CheckFinding::too_large) continue;
    begin_note(CheckNoteKind::header_kept, read_at(n).at);
    out.put(say::kept_note_1);
    out.put_number(value);
    out.put(say::kept_note_2);
    out.put_number(kept);
    out.put(say::kept_note_3);
  }
  for (std::size_t n = 0; n < check_record.read_count; ++n) {
    if (continues_token(n) || !cut_after(n)) continue;
    std::size_t last_piece = n;
    while (continues_token(last_piece + 1)) ++last_piece;
    if (named_read >= n && named_read <= last_piece) continue;
    begin_note(CheckNoteKind::cut_token, read_at(n).at);
    out.put(say::cut_note_1);
    out.put_number(static_cast<std::int64_t>(token_limit_of(n)));
    out.put(say::cut_note_2);
  }
  for (std::size_t n = 0; n < check_record.read_count; ++n) {
    const TokenRead& read = read_at(n);
    if (read.size != 0) continue;
    begin_note(CheckNoteKind::data_end, read.at);
    out.put(say::data_end_1);
    const std::optional<std::uint8_t> byte = check_record.input.byte_at(read.start);
    out.put(byte && *byte == end_of_data ? say::byte_26 : say::end_of_file);
    out.put(say::data_end_2);
    out.put_number(static_cast<std::int64_t>(check_record.read_count - n));
    out.put(say::data_end_3);
    break;
  }
}

// A last token as long as the reader takes may go on in the file; if its
// next byte has not been read yet, it is read now, after the report, so
// that a cut shows whatever the size of the host's reads.
void look_past_last_token(Host& wrapped) {
  const std::size_t count = check_record.read_count;
  if (count == 0 || check_record.input_handle == no_host_handle) return;
  const TokenRead& last = read_at(count - 1);
  if (last.size != token_limit_of(count - 1) || last.end() != check_record.input.seen()) return;
  std::uint8_t next = 0;
  std::size_t got = 0;
  if (wrapped.read(check_record.input_handle, &next, 1, got) == 0 && got == 1) {
    check_record.input.feed(&next, 1);
  }
}

void diagnose(Host& wrapped) {
  look_past_last_token(wrapped);
  out.clear();
  check_verdict.finding = CheckFinding::other_stop;
  check_verdict.has_position = false;
  check_verdict.at = {0, 0};
  check_verdict.note_count = 0;
  std::size_t named_read = no_read;
  const bool stopped = error_address.segment != 0 || error_address.offset != 0;
  const std::optional<CheckPoint> point = stopped ? check_point_at(error_address) : std::nullopt;
  if (!stopped && (rows > matrix_size_limit || cols > matrix_size_limit)) {
    too_large_line();
  } else if (!stopped) {
    complete_line();
  } else if (point == CheckPoint::open_input) {
    open_stop(wrapped);
  } else if (point == CheckPoint::header || point == CheckPoint::load_element ||
             point == CheckPoint::vector_element) {
    read_stop(*point);
    if (exit_code == code_invalid_number) named_read = check_record.read_count - 1;
  } else if (exit_code == code_overflow &&
             (point == CheckPoint::row_sum_addition || point == CheckPoint::total_addition)) {
    overflow_stop(*point);
  } else {
    other_stop();
  }
  put_notes(named_read);
  out.put('\n');
}

}  // namespace

int end_check(Host& wrapped, int status) {
  check_verdict.status = status;
  diagnose(wrapped);
  const std::string_view lines = out.view();
  wrapped.write_standard_output(reinterpret_cast<const std::uint8_t*>(lines.data()), lines.size());
  const std::uint16_t refused = wrapped.report_standard_output_refusal();
  return status == 0 && refused != 0 ? refused % 256 : status;
}

std::string_view check_lines() { return out.view(); }
