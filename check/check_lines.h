// The diagnosis of one input as it is made: its lines, each beginning with
// the file's name and, where there is one, a line and a column; and what
// they found, for the tests and the fuzz target (check_verdict).
#ifndef MATRIX_REPORT_CHECK_CHECK_LINES_H
#define MATRIX_REPORT_CHECK_CHECK_LINES_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check/check_input.h"
#include "check/check_record.h"
#include "check/check_text.h"
#include "check/check_tokens.h"
#include "real6/input_syntax.h"
#include "real6/real6_text.h"
#include "report/statements.h"
#include "textio/real_field.h"

enum class CheckFinding : std::uint8_t {
  completes,
  too_large,
  no_file,
  no_folder,
  folder_in_place,
  open_refused,
  read_refused,
  byte_order_mark,
  utf16,
  cut_token,
  refused_token,  // what is wrong with it: CheckVerdict::token_fault
  row_sum_overflow,
  total_overflow,
  other_stop,
};

enum class CheckNoteKind : std::uint8_t {
  data_end,
  empty_file,
  values_after,
  no_size,
  lone_carriage_return,
  cut_token,
  header_kept,
};

struct CheckNote {
  CheckNoteKind kind;
  InputPosition at;
};

// Notes: one per read at most, and a few of the whole file.
constexpr std::size_t most_notes = most_token_reads + 8;

struct CheckVerdict {
  CheckFinding finding;
  TokenFault token_fault;  // refused_token only
  bool has_position;       // the first line names a line and a column
  InputPosition at;
  int status;  // the status the report ends with
  CheckNote notes[most_notes];
  std::size_t note_count;
};

// What the last diagnosis found. The diagnosis itself reads back only its
// finding, to choose its notes; the whole of it is there for the tests and
// the fuzz target, which hold it against the lines.
extern CheckVerdict check_verdict;

// The lines being made, and the last diagnosis's once it is made.
extern CheckText diagnosis;

// Empties the lines and the verdict for a diagnosis of a run that ended
// with `status`.
void begin_diagnosis(int status);

// Begins a line: "name:line:column: " (or "name: " without a position).
// The first line begun is the verdict's.
void begin_line(const InputPosition* at);

// A value as the report prints it in a field of `width`, without its sign
// space.
struct ShownValue {
  ShownValue(Real6 value, std::int16_t width) : field(real_field_text(value, width)) {}
  std::string_view view() const {
    std::string_view shown = field.view();
    shown.remove_prefix(1);
    return shown;
  }
  Real6Text field;
};

// "1.7E+38": the largest number of the reals, as the report prints a sum.
inline ShownValue largest_number() { return {largest_real6, sum_width}; }

// Begins a note's line, "name:line:column: note: ", after a line end.
void begin_note(CheckNoteKind kind, const InputPosition& at);

#endif
