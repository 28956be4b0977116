// Binding, opening, closing and the buffer mechanics of the text streams.
#include "textio/text_stream.h"

#include <cstring>

std::uint16_t io_status;

namespace {

constexpr HostHandle no_handle = no_host_handle;

// Longest name a case-blind lookup can give, with its terminating zero.
constexpr std::size_t found_name_size = stream_name_limit + 1;

std::string_view bound_name(const TextStream& s) { return {s.name, s.name_size}; }

// Shared first steps of open_read and open_write. Returns false when the
// stream is unbound (code stored) and nothing more may happen.
bool prepare_open(TextStream& s, StreamMode mode) {
  if (s.mode == StreamMode::unbound) {
    io_status = code_not_bound;
    return false;
  }
  if (s.mode == StreamMode::reading || s.mode == StreamMode::writing) close_stream(s);
  s.buffer_pos = 0;
  s.buffer_end = 0;
  s.mode = mode;
  return true;
}

void fail_open(TextStream& s, std::uint16_t code) {
  io_status = code;
  s.mode = StreamMode::closed;
  s.handle = no_handle;
}

}  // namespace

void bind_name(TextStream& s, std::string_view name) {
  // The name ends at its first zero byte and keeps at most 79 bytes.
  std::size_t size = 0;
  while (size < name.size() && size < stream_name_limit && name[size] != '\0') ++size;
  std::memcpy(s.name, name.data(), size);
  s.name_size = static_cast<std::uint8_t>(size);
  s.mode = StreamMode::closed;
  s.kind = StreamKind::disk_file;
  s.handle = no_handle;
  s.sink = nullptr;
  s.buffer_pos = 0;
  s.buffer_end = 0;
}

void open_read(TextStream& s) {
  if (!prepare_open(s, StreamMode::reading)) return;
  if (s.name_size == 0) {
    s.handle = host().standard_input();
    return;
  }
  std::uint16_t code = host().open_read(bound_name(s), s.handle);
  char found[found_name_size];
  if (code == code_file_not_found && host().find_case_blind(bound_name(s), found, sizeof found)) {
    code = host().open_read(found, s.handle);
  }
  if (code != 0) fail_open(s, code);
}

void open_write(TextStream& s) {
  if (!prepare_open(s, StreamMode::writing)) return;
  if (s.name_size == 0) {
    s.handle = host().standard_output();
  } else {
    // An existing file (exact or case-blind) is emptied in place; only when
    // none exists is a new one made under the bound name.
    char found[found_name_size];
    const bool exists = host().find_case_blind(bound_name(s), found, sizeof found);
    const std::uint16_t code =
        host().open_write(exists ? std::string_view(found) : bound_name(s), s.handle);
    if (code != 0) {
      fail_open(s, code);
      return;
    }
  }
  s.kind = host().is_device(s.handle) ? StreamKind::device : StreamKind::disk_file;
}

void open_screen_stream(TextStream& s, StreamMode mode, ScreenSink sink) {
  s.name_size = 0;
  s.mode = mode;
  s.kind = StreamKind::screen_driver;
  s.handle = no_handle;
  s.sink = sink;
  s.buffer_pos = 0;
  s.buffer_end = 0;
}

void close_stream(TextStream& s) {
  if (s.mode == StreamMode::writing) {
    flush_buffer(s);  // even with a code stored
  } else if (s.mode != StreamMode::reading) {
    io_status = code_not_open;
    return;
  }
  if (s.kind != StreamKind::screen_driver && s.handle != no_handle) {
    const std::uint16_t code = host().close(s.handle);
    if (code != 0) io_status = code;
  }
  s.handle = no_handle;
  s.mode = StreamMode::closed;
}

void append_bytes(TextStream& s, std::string_view bytes) {
  if (io_status != 0) return;
  if (s.mode != StreamMode::writing) {
    io_status = code_not_open_for_writing;
    return;
  }
  // The bytes go in as runs that reach at most the buffer's end. A block is
  // handed on as soon as its 128th byte is stored, even as the call's last
  // byte; after a failed hand-over the rest of the bytes are dropped with it.
  const char* from = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const std::size_t room = stream_buffer_size - s.buffer_pos;
    const std::size_t run = left < room ? left : room;
    std::memcpy(s.buffer + s.buffer_pos, from, run);
    s.buffer_pos = static_cast<std::uint16_t>(s.buffer_pos + run);
    from += run;
    left -= run;
    if (s.buffer_pos == stream_buffer_size) {
      flush_buffer(s);
      if (io_status != 0) return;
    }
  }
}

void flush_buffer(TextStream& s) {
  const std::size_t count = s.buffer_pos;
  // Emptied before the hand-over: the screen's hand-over may end the run,
  // and the end sequence must not show these bytes a second time.
  s.buffer_pos = 0;
  if (s.kind == StreamKind::screen_driver) {
    if (s.sink != nullptr) s.sink(s.buffer, count);
    return;
  }
  if (count == 0) return;
  std::size_t put = 0;
  const std::uint16_t code = host().write(s.handle, s.buffer, count, put);
  if (code != 0) {
    io_status = code;
  } else if (put < count && s.kind == StreamKind::disk_file) {
    io_status = code_disk_write_error;
  }
}

void refill_buffer(TextStream& s) {
  std::size_t got = 0;
  const std::uint16_t code = host().read(s.handle, s.buffer, stream_buffer_size, got);
  s.buffer_pos = 0;
  s.buffer_end = static_cast<std::uint16_t>(got);
  if (code != 0) io_status = code;
}
