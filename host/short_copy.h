// Copying a short run of bytes, such as a field or a stream buffer's 128,
// in a few fixed-size moves: a call of the C library's copy for a field of
// a dozen bytes costs more than the copy itself. Runs of 16 bytes or more
// move as 16-byte pieces, the last one overlapping the one before it (so a
// longer run is copied right too, only without the library's speed);
// shorter runs as two overlapping 8-byte or 4-byte words, or as single bytes.
#ifndef MATRIX_REPORT_HOST_SHORT_COPY_H
#define MATRIX_REPORT_HOST_SHORT_COPY_H

#include <cstddef>
#include <cstdint>
#include <cstring>

inline void copy_short_run(void* to_bytes, const void* from_bytes, std::size_t size) {
  auto* to = static_cast<std::uint8_t*>(to_bytes);
  const auto* from = static_cast<const std::uint8_t*>(from_bytes);
  if (size >= 16) {
    for (std::size_t i = 0; i + 16 < size; i += 16) std::memcpy(to + i, from + i, 16);
    std::memcpy(to + size - 16, from + size - 16, 16);
  } else if (size >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + size - 8, from + size - 8, 8);
  } else if (size >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + size - 4, from + size - 4, 4);
  } else if (size > 0) {
    to[0] = from[0];
    to[size / 2] = from[size / 2];
    to[size - 1] = from[size - 1];
  }
}

#endif
