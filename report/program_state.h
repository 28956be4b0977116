// The program's global state. Every variable starts at zero.
#ifndef MATRIX_REPORT_REPORT_PROGRAM_STATE_H
#define MATRIX_REPORT_REPORT_PROGRAM_STATE_H

#include <cstdint>

#include "real6/input_syntax.h"
#include "real6/real6.h"
#include "textio/text_stream.h"

// 10 by 10 reals, rows and columns numbered from 1, stored row after row.
struct Matrix10 {
  Real6 cell[10][10];
  Real6& at(std::int8_t row, std::int8_t col) { return cell[row - 1][col - 1]; }
  const Real6& at(std::int8_t row, std::int8_t col) const { return cell[row - 1][col - 1]; }
};

// The header and the files.
extern std::int8_t rows;
extern std::int8_t cols;
// What rows and cols keep of the integer read: its low 8 bits, as a signed
// value (300 becomes 44, 200 becomes -56).
inline std::int8_t kept_header_value(std::int32_t read) {
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(read & 0xFF));
}
extern TextStream input_file;
extern TextStream result_file;

// Matrix load and even-row sum.
extern Matrix10 grid;
extern Real6 row_sums[100];  // numbered from 1; entries 1 to 10 are used
extern Real6 even_sum;

// Column replacement.
extern Real6 vector[100];  // numbered from 1; entries 1 to 10 are used
extern std::int16_t replaced_count;

// Final matrix section: `backup` holds the transposed matrix of a square
// one.
extern Matrix10 backup;

// Sets every variable above back to zero.
void clear_report_state();

#endif
