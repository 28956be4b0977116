// The screen's bytes for standard output, gathered, and the refusals of
// standard output: one policy for every platform's host. Internal to host/.
//
// With no terminal the screen's bytes are gathered in one fixed buffer and
// handed to standard output in large writes: a statement's bytes are a few
// dozen, and one write each would be most of the run's system calls. They
// go out when the buffer is full, before any other bytes for standard
// output, at the end of the run, and from the platform's ending path (a
// termination signal, the console's event thread) when the process is ended
// from outside, always in the order they came.
//
// A write refused for any reason but a reader that has gone stops the copy
// and is kept, with its error number, so that the end of the run can name
// it: "matrix_report: standard output: <the system's text>" on standard
// error, once.
//
// Standard output that is the result file itself (the same file under any
// name, appended to or not) would write the screen's copy and the report
// over the report: the copy is left out, said once on standard error, and
// the report goes to standard error.
#ifndef MATRIX_REPORT_HOST_GATHERED_OUTPUT_H
#define MATRIX_REPORT_HOST_GATHERED_OUTPUT_H

#include <cstddef>
#include <cstdint>
#include <string_view>

// A platform's error number (errno, GetLastError); 0 for none.
using OutputError = unsigned long;

// ---- The policy (gathered_output.cpp) --------------------------------------

// Gathers the bytes, handing the buffer over whenever it is full; nothing
// once the copy has stopped.
void gather_output(const std::uint8_t* bytes, std::size_t size);

// Hands over what is gathered.
void hand_over_gathered();

// Writes the bytes to standard output after the gathered ones; 0 or the
// error that stopped it.
OutputError write_after_gathered(const std::uint8_t* bytes, std::size_t size);

// The first refusal, 0 when none; named on standard error the first time.
OutputError standard_output_refusal();

// Told, as each file opened for writing (the program's one is the result
// file) is open, whether it is the very file that standard output writes.
void note_result_file(bool is_standard_output);

// Writes `text` and the platform's line end to standard error: in one write
// where they fit the buffer of such lines, else in two. A standard error that
// refuses them changes nothing. Every host's write_error_line.
void write_standard_error_line(std::string_view text);

// Hands over what is gathered as the process is ended from outside, unless
// the program's own thread is handing it over itself or standard output has
// failed. Safe where the platform's guard says (a signal handler, another
// thread); nothing more is handed over after it.
void hand_over_gathered_at_end();

// ---- What each platform gives (in its own folder) ---------------------------

// Writes all the bytes to standard output, or to standard error, going on
// after short writes; 0 or the error that stopped it. Safe to call from the
// ending path.
OutputError platform_write_output(const std::uint8_t* bytes, std::size_t size);
OutputError platform_write_error(const std::uint8_t* bytes, std::size_t size);

// True for an error that says the reader of standard output has gone.
bool platform_reader_gone(OutputError error);

// The system's text for `error`, at most `room` bytes, no line end; 0
// bytes where it has none.
std::size_t platform_error_text(OutputError error, char* text, std::size_t room);

// The line end of a message on standard error.
extern const char platform_line_end[];

// The guard of the gathered bytes between the program's thread and the
// ending path. The program's thread takes them for each of the calls above
// (false: the process is ending, leave them) and releases them after; it
// also marks each of its writes of them, begin_hand_over and end_hand_over.
// The ending path takes them with take_gathered_at_end (false: leave them)
// and keeps them.
bool take_gathered();
void release_gathered();
void begin_hand_over();
void end_hand_over();
bool take_gathered_at_end();

#endif
