// The system calls of the file layer, reached through one table so that a
// test can make any of them fail on purpose.
#ifndef MATRIX_REPORT_RUNTIME_HOST_CALLS_H
#define MATRIX_REPORT_RUNTIME_HOST_CALLS_H

#include <sys/stat.h>
#include <sys/types.h>

struct HostCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*read)(int fd, void* buffer, size_t size);
  ssize_t (*write)(int fd, const void* bytes, size_t size);
  int (*close)(int fd);
  int (*fstat)(int fd, struct stat* info);
  int (*stat)(const char* path, struct stat* info);
};

extern HostCalls host_calls;

// The table as the host provides it; tests restore host_calls from it.
extern const HostCalls host_calls_default;

#endif
