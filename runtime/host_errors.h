// Host error numbers mapped onto the program's run-time error codes by
// meaning. A number with no meaning of its own here passes through as it is.
#ifndef MATRIX_REPORT_RUNTIME_HOST_ERRORS_H
#define MATRIX_REPORT_RUNTIME_HOST_ERRORS_H

#include <cstdint>

enum HostCode : std::uint16_t {
  code_file_not_found = 2,
  code_path_not_found = 3,
  code_too_many_open_files = 4,
  code_access_denied = 5,
  code_disk_write_error = 101,
  code_device_fault_base = 150,
};

// The code for a failure of a host call with error number `err`.
std::uint16_t host_error_code(int err);

#endif
