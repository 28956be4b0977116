// The diagnosis of one input's run under `matrix_report --check`: from the
// state the report left behind when its run ended (the run-time frame's
// code and check point, the header, the matrix, the count of replaced
// columns) and from check_record, where the report would stop and why, or
// that it would complete; then notes on what a run that completes hides
// or what silently changed the reading (check_notes.h).
#ifndef MATRIX_REPORT_CHECK_CHECK_DIAGNOSIS_H
#define MATRIX_REPORT_CHECK_CHECK_DIAGNOSIS_H

#include <string_view>

#include "check/check_lines.h"
#include "host/host.h"

// Makes the diagnosis of a run that ended with `status`, in `diagnosis`
// and check_verdict. `wrapped` is the host the input was read through,
// from which the rest of the input is read where a note needs it.
void diagnose(Host& wrapped, int status);

// The lines of the last diagnosis, each ended by a line end.
inline std::string_view check_lines() { return diagnosis.view(); }

#endif
