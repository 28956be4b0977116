/*
 * Fills the table through which the file layer makes its system calls, using wrappers that pass
 * arguments and results on unchanged.
 */
#include "runtime/host_calls.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// The library's open is variadic and does not fit the table's three-argument pointer, hence a
// wrapper.
int call_open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t call_read(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }
ssize_t call_write(int fd, const void* bytes, size_t size) { return ::write(fd, bytes, size); }
int call_close(int fd) { return ::close(fd); }
int call_fstat(int fd, struct stat* info) { return ::fstat(fd, info); }
int call_stat(const char* path, struct stat* info) { return ::stat(path, info); }

}  // namespace

const HostCalls host_calls_default = {call_open,  call_read,  call_write,
                                      call_close, call_fstat, call_stat};

HostCalls host_calls = host_calls_default;
