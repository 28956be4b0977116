// The lines of `matrix_report --verify` for one result file, each beginning
// with a file's path: the result file is its input's report; it is not,
// with where and what differs, and the notes; or a file cannot be read.
#ifndef MATRIX_REPORT_CHECK_VERIFY_LINES_H
#define MATRIX_REPORT_CHECK_VERIFY_LINES_H

#include <cstdint>
#include <string_view>

#include "check/check_text.h"
#include "check/verify_compare.h"
#include "host/host.h"

// "RESULT: the report of INPUT", and for a run that stops with a run-time
// error (`run_status` not 0), what the file holds of it.
void put_same(CheckText& lines, std::string_view result, std::string_view input, int run_status,
              std::size_t report_size);

// "RESULT:LINE:COLUMN: this is not the report of INPUT: ..." and a line
// for each note.
void put_different(CheckText& lines, std::string_view result, std::string_view input,
                   std::string_view report, const ArchivedBytes& archived,
                   const VerifyComparison& comparison);

// What a file is that cannot be read.
struct Unreadable {
  bool is_result;          // the result file, else the input
  NamedPathKind kind;      // what the file is, as far as known
  std::uint16_t code;      // the code opening or reading it answered, 0 for none
  bool in_reading;         // the code is a read's
  bool matched_any_case;   // its name was looked for in any case
  std::string_view other;  // the input's path for the result, or the other way round
};

// "PATH: the result file cannot be read: why" (or the input file's).
void put_unreadable(CheckText& lines, std::string_view path, const Unreadable& what);

#endif
