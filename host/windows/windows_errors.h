// Windows error numbers (GetLastError) as the program's run-time codes.
#ifndef MATRIX_REPORT_HOST_WINDOWS_WINDOWS_ERRORS_H
#define MATRIX_REPORT_HOST_WINDOWS_WINDOWS_ERRORS_H

#include <cstdint>

// The code for a failure with Windows error number `error`: the numbers
// the codes share (2 to 5) as they are, a full disk and the like 101, a
// device fault 150 plus its fault number, any other number passed through.
std::uint16_t windows_error_code(unsigned long error);

#endif
