#include "runtime/host_files.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "runtime/folder_entries.h"
#include "runtime/host_calls.h"
#include "runtime/host_errors.h"

namespace {

constexpr mode_t new_file_mode = 0666;

// ---- Names -------------------------------------------------------------

// Offset of the last path component in `path`.
std::size_t last_component(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash == nullptr ? 0 : static_cast<std::size_t>(slash - path) + 1;
}

// The folder part of `path`, whose last component starts at `base`: "."
// when the path has no folder part.
void folder_of(const char* path, std::size_t base, char (&folder)[host_path_size]) {
  if (base == 0) {
    std::memcpy(folder, ".", 2);
  } else {
    std::memcpy(folder, path, base);
    folder[base] = '\0';
  }
}

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name_case_blind(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (lower_ascii(*a) != lower_ascii(*b)) return false;
  }
  return *a == *b;
}

// Replaces the last component of `path` by the entry of its folder that
// matches it case-blind (the first in byte order when several do).
// Returns false when no entry matches.
bool find_case_blind(char (&path)[host_path_size]) {
  const std::size_t base = last_component(path);
  char folder[host_path_size];
  folder_of(path, base, folder);
  static FolderEntries entries;  // 4 KiB: kept off the stack
  if (!open_folder(entries, folder)) return false;
  char best[host_path_size] = "";
  std::size_t best_size = 0;  // with its terminating zero
  const std::size_t room = host_path_size - base;
  while (const char* name = next_folder_entry(entries)) {
    if (!same_name_case_blind(name, path + base)) continue;
    const std::size_t size = std::strlen(name) + 1;
    if (size > room) continue;
    if (best_size == 0 || std::strcmp(name, best) < 0) {
      std::memcpy(best, name, size);
      best_size = size;
    }
  }
  close_folder(entries);
  if (best_size == 0) return false;
  std::memcpy(path + base, best, best_size);
  return true;
}

// A missing file in an existing folder is "file not found"; a missing
// folder, or a working directory that has been removed, is "path not found".
std::uint16_t missing_file_code(const char* path) {
  const std::size_t base = last_component(path);
  char folder[host_path_size];
  folder_of(path, base, folder);
  struct stat info;
  if (host_calls.stat(folder, &info) != 0 || info.st_nlink == 0) return code_path_not_found;
  return code_file_not_found;
}

}  // namespace

void host_path(std::string_view name, char (&path)[host_path_size]) {
  std::size_t out = 0;
  std::size_t in = 0;
  // A drive letter, and a root backslash after it, stand for the working
  // directory.
  if (name.size() >= 2 && name[1] == ':') {
    in = 2;
    path[out++] = '.';
    path[out++] = '/';
    if (in < name.size() && (name[in] == '\\' || name[in] == '/')) ++in;
  }
  for (; in < name.size() && out + 1 < host_path_size; ++in) {
    path[out++] = name[in] == '\\' ? '/' : name[in];
  }
  path[out] = '\0';
}

std::uint16_t host_open_read(std::string_view name, int& handle) {
  char path[host_path_size];
  host_path(name, path);
  int fd = host_calls.open(path, O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0 && errno == ENOENT) {
    if (!find_case_blind(path)) return missing_file_code(path);
    fd = host_calls.open(path, O_RDONLY | O_CLOEXEC, 0);
  }
  if (fd < 0) {
    if (errno == ENOENT) return missing_file_code(path);
    return host_error_code(errno);
  }
  struct stat info;
  if (host_calls.fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    host_calls.close(fd);
    return code_access_denied;
  }
  handle = fd;
  return 0;
}

std::uint16_t host_open_write(std::string_view name, int& handle) {
  char path[host_path_size];
  host_path(name, path);
  // An existing file (exact or case-blind) is truncated in place; only
  // when none exists is a new one created.
  int fd = host_calls.open(path, O_WRONLY | O_TRUNC | O_CLOEXEC, 0);
  if (fd < 0 && errno == ENOENT) {
    if (find_case_blind(path)) {
      fd = host_calls.open(path, O_WRONLY | O_TRUNC | O_CLOEXEC, 0);
    } else {
      fd = host_calls.open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, new_file_mode);
    }
  }
  if (fd < 0) {
    // Creating fails with "no such entry" only when a folder is missing.
    if (errno == ENOENT) return code_path_not_found;
    return host_error_code(errno);
  }
  handle = fd;
  return 0;
}

std::uint16_t host_read(int handle, std::uint8_t* buffer, std::size_t size, std::size_t& got) {
  ssize_t n;
  do {
    n = host_calls.read(handle, buffer, size);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    got = 0;
    return host_error_code(errno);
  }
  got = static_cast<std::size_t>(n);
  return 0;
}

std::uint16_t host_write(int handle, const std::uint8_t* bytes, std::size_t size,
                         std::size_t& put) {
  ssize_t n;
  do {
    n = host_calls.write(handle, bytes, size);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    put = 0;
    return host_error_code(errno);
  }
  put = static_cast<std::size_t>(n);
  return 0;
}

std::uint16_t host_close(int handle) {
  if (handle == host_standard_input || handle == host_standard_output ||
      handle == host_standard_error) {
    return 0;
  }
  if (host_calls.close(handle) != 0 && errno != EINTR) return host_error_code(errno);
  return 0;
}

bool host_is_device(int handle) {
  struct stat info;
  if (host_calls.fstat(handle, &info) != 0) return false;
  return S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode);
}
