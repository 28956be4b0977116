// The names in a folder through the C library's directory stream, which
// every POSIX system has.
// This file is the portable build's folder read: the header's portable
// form, also where the file is looked at outside that build.
#ifndef MATRIX_REPORT_PORTABLE_POSIX
#define MATRIX_REPORT_PORTABLE_POSIX
#endif

#include <dirent.h>

#include "host/posix/posix_folder.h"

bool open_folder(FolderEntries& entries, const char* folder) {
  entries.stream = ::opendir(folder);
  return entries.stream != nullptr;
}

const char* next_folder_entry(FolderEntries& entries) {
  if (entries.stream == nullptr) return nullptr;
  const dirent* entry = ::readdir(static_cast<DIR*>(entries.stream));
  return entry == nullptr ? nullptr : entry->d_name;
}

void close_folder(FolderEntries& entries) {
  if (entries.stream != nullptr) ::closedir(static_cast<DIR*>(entries.stream));
  entries.stream = nullptr;
}
