#include "host/windows/windows_errors.h"

#include <windows.h>

#include "base/run_codes.h"

namespace {

// Newer than the headers of some toolchains.
constexpr DWORD error_disk_quota_exceeded = 1295;

struct ErrorMapping {
  DWORD error;
  std::uint16_t code;
};

// The numbers 2 to 5 mean on Windows what the codes 2 to 5 mean and pass
// through unchanged; only the numbers whose meaning has another code are
// listed.
constexpr ErrorMapping error_table[] = {
    // A drive named in the file name that does not exist.
    {ERROR_INVALID_DRIVE, code_path_not_found},
    // The medium took fewer bytes than it was handed.
    {ERROR_DISK_FULL, code_disk_write_error},
    {ERROR_HANDLE_DISK_FULL, code_disk_write_error},
    {error_disk_quota_exceeded, code_disk_write_error},
    {ERROR_FILE_TOO_LARGE, code_disk_write_error},
    // An input or output error of the device: the "general failure".
    {ERROR_IO_DEVICE, code_device_io_error},
};

// Windows numbers its device faults (write-protected medium, drive not
// ready, ..., general failure) from 19 on, in the order of the fault
// numbers 0 to 12.
constexpr DWORD first_device_fault = ERROR_WRITE_PROTECT;  // 19, fault 0
constexpr DWORD last_device_fault = ERROR_GEN_FAILURE;     // 31, fault 12

}  // namespace

std::uint16_t windows_error_code(unsigned long error) {
  if (error >= first_device_fault && error <= last_device_fault) {
    return static_cast<std::uint16_t>(code_device_fault_base + (error - first_device_fault));
  }
  for (const ErrorMapping& mapping : error_table) {
    if (mapping.error == error) return mapping.code;
  }
  return static_cast<std::uint16_t>(error);
}
