// Text streams: the input file, the result file and the screen. Every byte
// of the report passes through one of these, and every byte the program
// reads. What the program writes besides the report does not: the run-time
// error report (the frame's, to standard output), the break mark and the
// display's clearing (the console driver's own), the answers to --help and
// --version and the check's lines (handed to the host as they stand), and
// the host's own lines on standard error.
//
// No operation stops the program. A failure stores its code in io_status;
// while a code is stored, reads yield 0 and writes do nothing. The caller
// ends every statement with check_io, which turns a stored code into the end
// of the run. No operation allocates: each stream owns a 128-byte buffer.
#ifndef MATRIX_REPORT_TEXTIO_TEXT_STREAM_H
#define MATRIX_REPORT_TEXTIO_TEXT_STREAM_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/run_codes.h"
#include "host/host.h"

enum class StreamMode : std::uint8_t { unbound, closed, reading, writing };
enum class StreamKind : std::uint8_t { disk_file, device, screen_driver };

// Where a screen_driver stream hands its bytes; it never fails.
using ScreenSink = void (*)(const std::uint8_t* bytes, std::size_t count);

constexpr std::size_t stream_buffer_size = 128;
constexpr std::size_t stream_name_limit = 79;

struct TextStream {
  char name[stream_name_limit];
  std::uint8_t name_size;
  StreamMode mode;
  StreamKind kind;
  HostHandle handle;
  ScreenSink sink;  // screen_driver streams only
  std::uint8_t buffer[stream_buffer_size];
  std::uint16_t buffer_pos;
  std::uint16_t buffer_end;
};

// Code of the last failed stream operation, 0 when none.
extern std::uint16_t io_status;

// Binding and opening. bind_name never fails and leaves io_status alone;
// the others store a code on failure and leave the stream closed. A file
// that is not found under its exact name is looked for case-blind; an
// existing one, exact or case-blind, is the one open_write empties.
void bind_name(TextStream& s, std::string_view name);
void open_read(TextStream& s);
void open_write(TextStream& s);
void close_stream(TextStream& s);
// Makes s an open writing (or reading) stream of kind screen_driver.
void open_screen_stream(TextStream& s, StreamMode mode, ScreenSink sink);

// Buffer mechanics: append_bytes and flush_buffer under the field writes
// and the line and statement ends (field_write.h), refill_buffer under the
// token reader (token_read.h). The real-number fields build on
// write_field and read_token, not on these.
void append_bytes(TextStream& s, std::string_view bytes);
void flush_buffer(TextStream& s);
void refill_buffer(TextStream& s);

#endif
