// The diagnosis of `matrix_report --check`: from the state the report
// left behind when its run ended (the run-time frame's code and check
// point, the header, the sums) and from check_record, where the report
// would stop and why, or that it would complete; then notes on what
// silently changed the reading (a token cut in pieces, data that end
// early, a header value kept as its low 8 bits).
#ifndef MATRIX_REPORT_CHECK_CHECK_DIAGNOSIS_H
#define MATRIX_REPORT_CHECK_CHECK_DIAGNOSIS_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check/check_input.h"
#include "check/check_record.h"
#include "check/check_tokens.h"
#include "host/host.h"

enum class CheckFinding : std::uint8_t {
  completes,
  too_large,
  no_file,
  no_folder,
  folder_in_place,
  open_refused,
  read_refused,
  byte_order_mark,
  cut_token,
  refused_token,  // what is wrong with it: CheckVerdict::token_fault
  row_sum_overflow,
  total_overflow,
  other_stop,
};

enum class CheckNoteKind : std::uint8_t { data_end, cut_token, header_kept };

struct CheckNote {
  CheckNoteKind kind;
  InputPosition at;
};

struct CheckVerdict {
  CheckFinding finding;
  TokenFault token_fault;  // refused_token only
  bool has_position;       // the first line names a line and a column
  InputPosition at;
  int status;  // the status the report ends with
  CheckNote notes[most_token_reads];
  std::size_t note_count;
};

// The last diagnosis made.
extern CheckVerdict check_verdict;

// The check host's ending: makes the diagnosis of a run that ended with
// `status`, writes it to standard output through `wrapped`, and returns
// the status, or the code of a standard output that refused it when the
// status is 0.
int end_check(Host& wrapped, int status);

// The lines of the last diagnosis.
std::string_view check_lines();

#endif
