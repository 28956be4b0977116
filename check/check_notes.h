// The notes after the first line of a diagnosis: what a run that completes
// hides (values after the vector that the report never reads, an empty or
// blank file, a size of zero or below) and what silently changed the
// reading (a header value kept as its low 8 bits, a token cut in pieces,
// data that end early, a CR that ends a line without an LF).
#ifndef MATRIX_REPORT_CHECK_CHECK_NOTES_H
#define MATRIX_REPORT_CHECK_CHECK_NOTES_H

#include <cstddef>

#include "host/host.h"

// A last token as long as the reader takes may go on in the file; if its
// next byte has not been read yet, it is read now, after the report, so
// that a cut shows whatever the size of the host's reads.
void look_past_last_token(Host& wrapped);

// Puts the notes, each on a line of its own, after the verdict's line.
// `named_read` is the read the verdict names, or no_read; `header_passed`
// says that the run went past the header's statement. The rest of the
// input is read through `wrapped` where a note needs it.
void put_notes(Host& wrapped, std::size_t named_read, bool header_passed);

#endif
