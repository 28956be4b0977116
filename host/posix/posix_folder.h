// The names in a folder, read with the kernel's own directory records into
// a fixed buffer: looking a name up case-blind must not allocate, and the
// C library's directory streams do. Linux only (getdents64); the one place
// of the POSIX host that is not plain POSIX.
#ifndef MATRIX_REPORT_HOST_POSIX_POSIX_FOLDER_H
#define MATRIX_REPORT_HOST_POSIX_POSIX_FOLDER_H

#include <cstddef>

struct FolderEntries {
  int fd;
  std::size_t pos;
  std::size_t end;
  alignas(8) char buffer[4096];
};

// False when the folder cannot be opened.
bool open_folder(FolderEntries& entries, const char* folder);

// The next entry's name ("." and ".." included), or nullptr at the end or on
// a read error.
const char* next_folder_entry(FolderEntries& entries);

void close_folder(FolderEntries& entries);

#endif
