// matrix_report: reads a matrix and a vector from "F:\ishodnii.txt" and
// writes its report to the screen and to "F:\rezultat.txt". Arguments are
// ignored.
#include "report/program_flow.h"
#include "report/program_state.h"
#include "runtime/console.h"
#include "runtime/frame.h"

int main() {
  start_runtime();
  clear_report_state();
  start_screen();
  run_matrix_report();
}
