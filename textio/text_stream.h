// Text streams: every byte the program reads or writes, but the run-time
// error report, passes through one of these.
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
  int handle;
  ScreenSink sink;  // screen_driver streams only
  std::uint8_t buffer[stream_buffer_size];
  std::uint16_t buffer_pos;
  std::uint16_t buffer_end;
};

// Code of the last failed stream operation, 0 when none.
extern std::uint16_t io_status;

// Codes stored by the streams themselves; host failures bring their own.
enum StreamCode : std::uint16_t {
  code_not_bound = 102,
  code_not_open = 103,
  code_not_open_for_reading = 104,
  code_not_open_for_writing = 105,
  code_invalid_number = 106,
};

// Binding and opening. bind_name never fails and leaves io_status alone;
// the others store a code on failure and leave the stream closed.
void bind_name(TextStream& s, std::string_view name);
void open_read(TextStream& s);
void open_write(TextStream& s);
void close_stream(TextStream& s);
// Makes s an open writing (or reading) stream of kind screen_driver.
void open_screen_stream(TextStream& s, StreamMode mode, ScreenSink sink);

// Field writes: text placed right in a field of `width` bytes, never cut.
void write_field(TextStream& s, std::string_view text, std::int16_t width);
void write_string(TextStream& s, std::string_view text, std::int16_t width);
void write_char(TextStream& s, char byte, std::int16_t width);
void write_integer(TextStream& s, std::int32_t value, std::int16_t width);
void write_line_end(TextStream& s);
void end_statement(TextStream& s);

// Reading. read_token yields the token's size (0 for none) in `token`,
// which must hold `limit` bytes.
std::size_t read_token(TextStream& s, char* token, std::size_t limit);
std::int32_t read_integer(TextStream& s);

// Buffer mechanics, shared with the real-number fields.
void append_bytes(TextStream& s, std::string_view bytes);
void flush_buffer(TextStream& s);
void refill_buffer(TextStream& s);

#endif
