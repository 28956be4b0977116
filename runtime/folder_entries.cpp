#include "runtime/folder_entries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

bool open_folder(FolderEntries& entries, const char* folder) {
  entries.fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  entries.stream = nullptr;
  entries.pos = 0;
  entries.end = 0;
  return entries.fd >= 0;
}

void close_folder(FolderEntries& entries) {
  if (entries.stream != nullptr) {
    ::closedir(static_cast<DIR*>(entries.stream));  // closes the handle too
  } else if (entries.fd >= 0) {
    ::close(entries.fd);
  }
  entries.fd = -1;
  entries.stream = nullptr;
}

#if defined(SYS_getdents64)

// The kernel's own entry records, read straight into the buffer: inode (8
// bytes), offset (8), record length (2), type (1), then the name with its
// terminating zero.
namespace {

constexpr std::size_t record_size_offset = 16;
constexpr std::size_t name_offset = 19;

}  // namespace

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

#else

// Elsewhere through a directory stream, which allocates.
const char* next_folder_entry(FolderEntries& entries) {
  if (entries.fd < 0) return nullptr;
  if (entries.stream == nullptr) {
    entries.stream = ::fdopendir(entries.fd);
    if (entries.stream == nullptr) return nullptr;
  }
  const dirent* entry = ::readdir(static_cast<DIR*>(entries.stream));
  return entry == nullptr ? nullptr : entry->d_name;
}

#endif
