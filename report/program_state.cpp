/*
 * Defines the globals that the report's sections share, and one reset that puts them back to zero
 * values so that a run inherits nothing from an earlier one.
 */
#include "report/program_state.h"

std::int8_t rows;
std::int8_t cols;
TextStream input_file;
TextStream result_file;
Matrix10 grid;
Real6 row_sums[100];
Real6 even_sum;
Real6 vector[100];
std::int16_t replaced_count;
Matrix10 backup;

void clear_report_state() {
  rows = 0;
  cols = 0;
  input_file = TextStream{};
  result_file = TextStream{};
  grid = Matrix10{};
  for (Real6& sum : row_sums) sum = Real6{};
  even_sum = Real6{};
  for (Real6& entry : vector) entry = Real6{};
  replaced_count = 0;
  backup = Matrix10{};
}
