// Every run-time code the program can end with: the exit status, and the
// number in the run-time error report. A host error that none of these
// names passes its own number through.
#ifndef MATRIX_REPORT_BASE_RUN_CODES_H
#define MATRIX_REPORT_BASE_RUN_CODES_H

#include <cstdint>

enum RunCode : std::uint16_t {
  code_normal_end = 0,
  // The host refused a file operation.
  code_file_not_found = 2,
  code_path_not_found = 3,
  code_too_many_open_files = 4,
  code_access_denied = 5,
  // A disk file took fewer bytes than it was handed: full, quota, size limit.
  code_disk_write_error = 101,
  // Stream misuse, stored by the streams themselves.
  code_not_bound = 102,
  code_not_open = 103,
  code_not_open_for_reading = 104,
  code_not_open_for_writing = 105,
  // A token read as a number is not one.
  code_invalid_number = 106,
  // A device fault: 150 plus the fault's number (0 to 31); 162 is the
  // "general failure", an input or output error of the device.
  code_device_fault_base = 150,
  code_device_io_error = 162,
  // An addition of the even-row sum overflowed.
  code_overflow = 205,
  // The break key ended the run.
  code_break = 255,
};

#endif
