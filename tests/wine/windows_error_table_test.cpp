// windows_error_table_test: the Windows host's error table, row by row, for
// the error numbers that no situation made under wine gives the program (a
// drive that does not exist, a disk quota, a file too large, a device fault,
// ...), and the numbers passed through. Cross-built beside the
// program and run under wine by ctest. Prints each row that comes out wrong
// and ends with status 1 if any did.
//
// Each number is written out here, not taken from the program's codes nor
// from the table under test, so that a wrong entry there cannot pass.
#include <cstdio>

#include "host/windows/windows_errors.h"

namespace {

struct ErrorRow {
  unsigned long error;  // the Windows error number (GetLastError)
  unsigned code;        // the run-time code it must give
  const char* name;     // the Windows name of the error
};

constexpr ErrorRow error_rows[] = {
    // The numbers the codes share pass through.
    {2, 2, "ERROR_FILE_NOT_FOUND"},
    {3, 3, "ERROR_PATH_NOT_FOUND"},
    {4, 4, "ERROR_TOO_MANY_OPEN_FILES"},
    {5, 5, "ERROR_ACCESS_DENIED"},
    // Wine answers a drive that does not exist with number 3 itself.
    {15, 3, "ERROR_INVALID_DRIVE"},
    // A disk file that took fewer bytes than it was handed (wine gives a
    // full device number 112, which the fault tests see).
    {39, 101, "ERROR_HANDLE_DISK_FULL"},
    {1295, 101, "ERROR_DISK_QUOTA_EXCEEDED"},
    {223, 101, "ERROR_FILE_TOO_LARGE"},
    // The device faults, 150 plus the fault number.
    {19, 150, "ERROR_WRITE_PROTECT"},
    {20, 151, "ERROR_BAD_UNIT"},
    {21, 152, "ERROR_NOT_READY"},
    {22, 153, "ERROR_BAD_COMMAND"},
    {23, 154, "ERROR_CRC"},
    {24, 155, "ERROR_BAD_LENGTH"},
    {25, 156, "ERROR_SEEK"},
    {26, 157, "ERROR_NOT_DOS_DISK"},
    {27, 158, "ERROR_SECTOR_NOT_FOUND"},
    {28, 159, "ERROR_OUT_OF_PAPER"},
    {29, 160, "ERROR_WRITE_FAULT"},
    {30, 161, "ERROR_READ_FAULT"},
    {31, 162, "ERROR_GEN_FAILURE"},
    {1117, 162, "ERROR_IO_DEVICE"},
    // Just outside the device faults, and a number the table does not name:
    // passed through.
    {18, 18, "ERROR_NO_MORE_FILES"},
    {32, 32, "ERROR_SHARING_VIOLATION"},
    {87, 87, "ERROR_INVALID_PARAMETER"},
};

}  // namespace

int main() {
  int wrong = 0;
  for (const ErrorRow& row : error_rows) {
    const unsigned code = windows_error_code(row.error);
    if (code != row.code) {
      std::printf("%s (%lu): code %u, expected %u\n", row.name, row.error, code, row.code);
      ++wrong;
    }
  }
  return wrong == 0 ? 0 : 1;
}
