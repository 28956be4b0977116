/*
 * Translates a host error number into a run-time error code by a linear search of a small table.
 */
#include "runtime/host_errors.h"

#include <cerrno>

namespace {

struct ErrorMapping {
  int err;
  std::uint16_t code;
};

// The device fault "general failure" is fault number 12.
constexpr std::uint16_t general_failure = code_device_fault_base + 12;

// Several errors may share one code, but each needs its own row; EIO yields 150 + 12 = 162.
constexpr ErrorMapping error_table[] = {
    {ENOENT, code_file_not_found},
    {ENOTDIR, code_path_not_found},
    {EMFILE, code_too_many_open_files},
    {ENFILE, code_too_many_open_files},
    {EACCES, code_access_denied},
    {EPERM, code_access_denied},
    {EISDIR, code_access_denied},
    {EROFS, code_access_denied},
    {ETXTBSY, code_access_denied},
    {ENOSPC, code_disk_write_error},
    {EDQUOT, code_disk_write_error},
    {EFBIG, code_disk_write_error},
    {EIO, general_failure},
};

}  // namespace

std::uint16_t host_error_code(int err) {
  for (const ErrorMapping& mapping : error_table) {
    if (mapping.err == err) return mapping.code;
  }
  // Zero would come back as 0, which check_io takes as success, so call this only after a failure.
  return static_cast<std::uint16_t>(err);
}
