// POSIX error numbers as the program's run-time codes, by meaning.
#include <cerrno>

#include "base/run_codes.h"
#include "host/posix/posix_host.h"

namespace {

struct ErrorMapping {
  int err;
  std::uint16_t code;
};

// Several errors may share one code: the process's handle limit (EMFILE) and the system's (ENFILE)
// come out alike. ENOSPC also arrives from posix_write_all_error when a write takes nothing.
constexpr ErrorMapping error_table[] = {
    {ENOENT, code_file_not_found},      {ENOTDIR, code_path_not_found},
    {EMFILE, code_too_many_open_files}, {ENFILE, code_too_many_open_files},
    {EACCES, code_access_denied},       {EPERM, code_access_denied},
    {EISDIR, code_access_denied},       {EROFS, code_access_denied},
    {ETXTBSY, code_access_denied},      {ENOSPC, code_disk_write_error},
    {EDQUOT, code_disk_write_error},    {EFBIG, code_disk_write_error},
    {EIO, code_device_io_error},
};

}  // namespace

std::uint16_t posix_error_code(int err) {
  for (const ErrorMapping& mapping : error_table) {
    if (mapping.err == err) return mapping.code;
  }
  // An error outside the table keeps its own number, so EPIPE, 32 on Linux, is returned as 32.
  return static_cast<std::uint16_t>(err);
}
