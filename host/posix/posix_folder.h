// The names in a folder. On Linux they are read with the kernel's own
// directory records into a fixed buffer (posix_folder.cpp, getdents64): a
// run then allocates nothing, where the C library's directory stream takes
// a block of 32 KiB and about 1% more instructions for the whole run; the
// one place of the POSIX host that is not plain POSIX. With
// MATRIX_REPORT_PORTABLE_POSIX they are read through that directory stream
// (posix_folder_stream.cpp, opendir and readdir), which every POSIX system
// has.
#ifndef MATRIX_REPORT_HOST_POSIX_POSIX_FOLDER_H
#define MATRIX_REPORT_HOST_POSIX_POSIX_FOLDER_H

#include <cstddef>

#ifdef MATRIX_REPORT_PORTABLE_POSIX
// The C library's directory stream (a DIR, kept untyped here).
struct FolderEntries {
  void* stream;
};
#else
struct FolderEntries {
  int fd;
  std::size_t pos;
  std::size_t end;
  alignas(8) char buffer[4096];
};
#endif

// False when the folder cannot be opened.
bool open_folder(FolderEntries& entries, const char* folder);

// The next entry's name ("." and ".." included), or nullptr at the end or on
// a read error.
const char* next_folder_entry(FolderEntries& entries);

void close_folder(FolderEntries& entries);

#endif
