// Files on POSIX: the program's names ("F:\name") as paths under the
// working directory, opened, read, written and closed in blocks.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/file_names.h"
#include "base/run_codes.h"
#include "host/posix/posix_folder.h"
#include "host/posix/posix_host.h"

namespace {

constexpr mode_t new_file_mode = 0666;

// Longest path a stream name can become, with its terminating zero.
constexpr std::size_t path_size = 96;

// Longest path named on the command line, with its terminating zero: the
// longest Linux takes (PATH_MAX); a longer one is refused as Linux refuses
// it.
constexpr std::size_t named_path_size = posix_longest_name + 1;

// ---- Names -------------------------------------------------------------

// "F:\dir\name.txt" becomes "./dir/name.txt": a drive, and the top folder
// after it, stand for the working directory, and every separator is a
// slash (base/file_names.h).
void host_path(std::string_view name, char (&path)[path_size]) {
  std::size_t out = 0;
  if (has_drive(name)) {
    path[out++] = '.';
    path[out++] = '/';
  }
  for (const char c : below_drive(name)) {
    if (out + 1 == path_size) break;
    path[out++] = is_name_separator(c) ? '/' : c;
  }
  path[out] = '\0';
}

// Offset of the last component in `path`, a path of this system: after its
// last slash.
std::size_t last_component(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash == nullptr ? 0 : static_cast<std::size_t>(slash - path) + 1;
}

// The folder part of `path`, whose last component starts at `base`: "."
// when the path has no folder part. `folder` holds as much as `path`.
template <std::size_t size>
void folder_of(const char* path, std::size_t base, char (&folder)[size]) {
  if (base == 0) {
    std::memcpy(folder, ".", 2);
  } else {
    std::memcpy(folder, path, base);
    folder[base] = '\0';
  }
}

// ---- Files open for reading ----------------------------------------------
//
// The identity (device and inode) of every file this host has open for
// reading, so that no name, through whatever links, can open one of them
// for writing: emptying it would destroy the input before it is read.

struct ReadIdentity {
  int fd;  // -1 when the slot is free
  dev_t device;
  ino_t inode;
};

constexpr int identity_slots = 4;
ReadIdentity read_identities[identity_slots] = {{-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}};

// A reading handle past the slots is still opened; only the program's one
// input file needs guarding.
void remember_read_identity(int fd, const struct stat& info) {
  for (ReadIdentity& slot : read_identities) {
    if (slot.fd < 0) {
      slot = {fd, info.st_dev, info.st_ino};
      return;
    }
  }
}

void forget_read_identity(int fd) {
  for (ReadIdentity& slot : read_identities) {
    if (slot.fd == fd) slot.fd = -1;
  }
}

bool open_for_reading(const struct stat& info) {
  for (const ReadIdentity& slot : read_identities) {
    if (slot.fd >= 0 && slot.device == info.st_dev && slot.inode == info.st_ino) return true;
  }
  return false;
}

// A missing file in an existing folder is "file not found"; a missing
// folder, or a working directory that has been removed, is "path not found".
std::uint16_t missing_file_code(const char* path) {
  const std::size_t base = last_component(path);
  char folder[named_path_size];
  folder_of(path, base, folder);
  struct stat info;
  if (::stat(folder, &info) != 0 || info.st_nlink == 0) return code_path_not_found;
  return code_file_not_found;
}

// One `call` (a read or a write of `size` bytes), made again when a signal
// interrupts it before any byte has moved. The bytes moved go to `moved`
// (none on an error); the result is the error's code, 0 for none.
template <typename Call, typename Bytes>
std::uint16_t moved_once(Call call, int fd, Bytes bytes, std::size_t size, std::size_t& moved) {
  ssize_t n;
  do {
    n = call(fd, bytes, size);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    moved = 0;
    return posix_error_code(errno);
  }
  moved = static_cast<std::size_t>(n);
  return 0;
}

// The kind of file that open_write opened last, while it is open: asked
// right after the opening whether it is a device, the host has looked at
// the file already.
int opened_for_writing = -1;
mode_t opened_for_writing_mode = 0;

// Whether `file` is the regular file that standard output writes, under
// whatever name.
bool is_standard_output_file(const struct stat& file) {
  struct stat out;
  return S_ISREG(file.st_mode) && ::fstat(posix_standard_output, &out) == 0 &&
         out.st_dev == file.st_dev && out.st_ino == file.st_ino;
}

bool is_device_mode(mode_t mode) { return S_ISCHR(mode) || S_ISFIFO(mode) || S_ISSOCK(mode); }

// Opens the file at `path`, which must exist, for reading only; a folder is
// refused.
std::uint16_t open_existing_for_reading(const char* path, HostHandle& handle) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? missing_file_code(path) : posix_error_code(errno);
  struct stat info;
  if (::fstat(fd, &info) == 0) {
    if (S_ISDIR(info.st_mode)) {
      ::close(fd);
      return code_access_denied;
    }
    remember_read_identity(fd, info);
  }
  handle = fd;
  return 0;
}

// The entry of `folder` that a case-blind lookup of `name` takes, by the
// rule of base/file_names.h. False when none matches or the folder cannot
// be read.
bool best_entry_case_blind(const char* folder, const char* name, char (&best)[path_size]) {
  // 4 KiB on the stack, only while the folder is read: as a global it would
  // lie among the run's own variables and spread them over more pages.
  FolderEntries entries;
  if (!open_folder(entries, folder)) return false;
  best[0] = '\0';
  while (const char* entry = next_folder_entry(entries)) {
    const std::size_t size = std::strlen(entry) + 1;
    if (size <= path_size && entry_wins(name, entry, best)) std::memcpy(best, entry, size);
  }
  close_folder(entries);
  return best[0] != '\0';
}

// A path named on the command line with a terminating zero; false when it
// is longer than Linux takes.
bool zero_terminated(std::string_view path, char (&out)[named_path_size]) {
  if (path.size() >= named_path_size) return false;
  std::memcpy(out, path.data(), path.size());
  out[path.size()] = '\0';
  return true;
}

}  // namespace

// ---- The file calls ----------------------------------------------------

std::uint16_t PosixHost::open_read(std::string_view name, HostHandle& handle) {
  char path[path_size];
  host_path(name, path);
  return open_existing_for_reading(path, handle);
}

std::uint16_t PosixHost::open_write(std::string_view name, HostHandle& handle) {
  char path[path_size];
  host_path(name, path);
  // Opened without O_TRUNC, and emptied only once the handle is known not
  // to be a file open for reading: whatever the links, the check and the
  // emptying concern the one file the handle holds.
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, new_file_mode);
  if (fd < 0) {
    // Creating fails with "no such entry" only when a folder is missing.
    if (errno == ENOENT) return code_path_not_found;
    return posix_error_code(errno);
  }
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    const int err = errno;
    ::close(fd);
    return posix_error_code(err);
  }
  if (open_for_reading(info)) {
    ::close(fd);
    return code_access_denied;
  }
  // Only a regular file has a length to cut; a device or a pipe takes the
  // bytes as they come, as O_TRUNC would have left it.
  if (S_ISREG(info.st_mode) && info.st_size > 0 && ::ftruncate(fd, 0) != 0) {
    const int err = errno;
    ::close(fd);
    return posix_error_code(err);
  }
  gathered_output_.note_result_file(is_standard_output_file(info));
  opened_for_writing = fd;
  opened_for_writing_mode = info.st_mode;
  handle = fd;
  return 0;
}

std::uint16_t PosixHost::read(HostHandle handle, std::uint8_t* buffer, std::size_t size,
                              std::size_t& got) {
  return moved_once([](int fd, std::uint8_t* b, std::size_t n) { return ::read(fd, b, n); }, handle,
                    buffer, size, got);
}

std::uint16_t PosixHost::write(HostHandle handle, const std::uint8_t* bytes, std::size_t size,
                               std::size_t& put) {
  return moved_once([](int fd, const std::uint8_t* b, std::size_t n) { return ::write(fd, b, n); },
                    handle, bytes, size, put);
}

std::uint16_t PosixHost::close(HostHandle handle) {
  if (handle == posix_standard_input || handle == posix_standard_output ||
      handle == posix_standard_error) {
    return 0;
  }
  forget_read_identity(handle);
  if (handle == opened_for_writing) opened_for_writing = -1;
  if (::close(handle) != 0 && errno != EINTR) return posix_error_code(errno);
  return 0;
}

// Pipes and sockets count as devices: they take a statement's bytes as
// they come rather than in blocks.
bool PosixHost::is_device(HostHandle handle) {
  if (handle == opened_for_writing) return is_device_mode(opened_for_writing_mode);
  struct stat info;
  if (::fstat(handle, &info) != 0) return false;
  return is_device_mode(info.st_mode);
}

// The entry the lookup rule of base/file_names.h takes.
bool PosixHost::find_case_blind(std::string_view name, char* found, std::size_t room) {
  char path[path_size];
  host_path(name, path);
  // An entry named exactly so wins: one look at it spares reading the folder.
  struct stat info;
  if (::lstat(path, &info) == 0) {
    if (name.size() + 1 > room) return false;
    std::memcpy(found, name.data(), name.size());
    found[name.size()] = '\0';
    return true;
  }
  const std::size_t base = last_component(path);
  char folder[path_size];
  folder_of(path, base, folder);
  char best[path_size];
  return best_entry_case_blind(folder, path + base, best) &&
         with_last_part(name, best, found, room);
}

HostHandle PosixHost::standard_input() { return posix_standard_input; }
HostHandle PosixHost::standard_output() { return posix_standard_output; }

// ---- Files named on the command line --------------------------------------

bool PosixHost::is_folder(std::string_view path) {
  char zero_ended[named_path_size];
  struct stat info;
  return zero_terminated(path, zero_ended) && ::stat(zero_ended, &info) == 0 &&
         S_ISDIR(info.st_mode);
}

bool PosixHost::find_in_folder(std::string_view folder, std::string_view name, char* found,
                               std::size_t room) {
  char zero_ended[named_path_size];
  char wanted[path_size];
  if (!zero_terminated(folder, zero_ended) || name.size() >= path_size) return false;
  std::memcpy(wanted, name.data(), name.size());
  wanted[name.size()] = '\0';
  // An entry named exactly so wins: one look at it spares reading the folder.
  char exact[named_path_size];
  struct stat info;
  if (folder.size() + 1 + name.size() < sizeof exact) {
    std::memcpy(exact, folder.data(), folder.size());
    exact[folder.size()] = '/';
    std::memcpy(exact + folder.size() + 1, wanted, name.size() + 1);
    if (::lstat(exact, &info) == 0) {
      if (name.size() + 1 > room) return false;
      std::memcpy(found, wanted, name.size() + 1);
      return true;
    }
  }
  char best[path_size];
  if (!best_entry_case_blind(zero_ended, wanted, best)) return false;
  const std::size_t size = std::strlen(best) + 1;
  if (size > room) return false;
  std::memcpy(found, best, size);
  return true;
}

std::uint16_t PosixHost::open_read_path(std::string_view path, HostHandle& handle) {
  char zero_ended[named_path_size];
  if (!zero_terminated(path, zero_ended)) return posix_error_code(ENAMETOOLONG);
  return open_existing_for_reading(zero_ended, handle);
}

// Judged by stat, which follows links and opens nothing: a fifo is never
// opened, so no writer is waited for. A name the system finds too long is
// told by which limit it broke.
NamedPathKind PosixHost::named_path_kind(std::string_view path) {
  char zero_ended[named_path_size];
  if (!zero_terminated(path, zero_ended)) return NamedPathKind::name_too_long;
  struct stat info;
  if (::stat(zero_ended, &info) != 0) {
    if (errno != ENAMETOOLONG) return NamedPathKind::absent;
    return longest_part_size(path, unix_paths) > posix_longest_part ? NamedPathKind::part_too_long
                                                                    : NamedPathKind::name_too_long;
  }
  if (S_ISREG(info.st_mode)) return NamedPathKind::plain_file;
  if (S_ISDIR(info.st_mode)) return NamedPathKind::folder;
  if (S_ISFIFO(info.st_mode)) return NamedPathKind::fifo;
  if (S_ISSOCK(info.st_mode)) return NamedPathKind::socket;
  // A block device and anything else the system may add are read as a
  // character device is: without end.
  return NamedPathKind::character_device;
}

// ---- Whole writes ------------------------------------------------------

int posix_write_all_error(int fd, const std::uint8_t* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd, bytes, size);
    if (put > 0) {
      bytes += put;
      size -= static_cast<std::size_t>(put);
    } else if (put < 0 && errno == EINTR) {
      continue;
    } else if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Someone left the descriptor non-blocking: wait until it takes more.
      pollfd ready{fd, POLLOUT, 0};
      if (poll(&ready, 1, -1) < 0 && errno != EINTR) return errno;
    } else {
      // A write that takes nothing finds the medium full.
      return put < 0 ? errno : ENOSPC;
    }
  }
  return 0;
}

std::uint16_t posix_write_all(int fd, const std::uint8_t* bytes, std::size_t size) {
  const int err = posix_write_all_error(fd, bytes, size);
  return err == 0 ? 0 : posix_error_code(err);
}
