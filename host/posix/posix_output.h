// The gathered screen bytes of the POSIX host, as its termination handlers
// reach them. Internal to host/.
#ifndef MATRIX_REPORT_HOST_POSIX_POSIX_OUTPUT_H
#define MATRIX_REPORT_HOST_POSIX_POSIX_OUTPUT_H

#include <sys/stat.h>

// Hands the screen's gathered bytes to standard output. Async-signal-safe:
// the termination handlers call it just before the process ends. It leaves
// them alone while the program's own thread is handing them over (its
// write is under way), and after standard output has failed.
void flush_gathered_output();

// Told of each file opened for writing (the program's one is the result
// file) as soon as it is open: when standard output is that same regular
// file, the screen's copy is left out and the report
// goes to standard error.
void note_result_file(const struct stat& result);

#endif
