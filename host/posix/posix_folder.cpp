// This file is the Linux build's folder read: the header's Linux form, also
// where the file is looked at outside that build.
#undef MATRIX_REPORT_PORTABLE_POSIX

#include "host/posix/posix_folder.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace {

// A record: inode (8 bytes), offset (8), record length (2), type (1), then
// the name with its terminating zero.
constexpr std::size_t record_size_offset = 16;
constexpr std::size_t name_offset = 19;

}  // namespace

bool open_folder(FolderEntries& entries, const char* folder) {
  entries.fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  entries.pos = 0;
  entries.end = 0;
  return entries.fd >= 0;
}

const char* next_folder_entry(FolderEntries& entries) {
  if (entries.fd < 0) return nullptr;
  if (entries.pos >= entries.end) {
    const long got = ::syscall(SYS_getdents64, entries.fd, entries.buffer, sizeof entries.buffer);
    if (got <= 0) return nullptr;
    entries.pos = 0;
    entries.end = static_cast<std::size_t>(got);
  }
  std::uint16_t record_size = 0;
  std::memcpy(&record_size, entries.buffer + entries.pos + record_size_offset, sizeof record_size);
  const char* name = entries.buffer + entries.pos + name_offset;
  entries.pos += record_size;
  return name;
}

void close_folder(FolderEntries& entries) {
  if (entries.fd >= 0) ::close(entries.fd);
  entries.fd = -1;
}
