// The program's one straight run, from binding the files to the normal end.
#ifndef MATRIX_REPORT_REPORT_PROGRAM_FLOW_H
#define MATRIX_REPORT_REPORT_PROGRAM_FLOW_H

// A whole run as the program makes one: the run-time frame's start-up, the
// report's state set to zero, the screen's start-up, then the report.
// Never returns: the run ends through the host's end_process.
[[noreturn]] void run_report();

// The report from binding the files to the end of the run; never returns.
[[noreturn]] void run_matrix_report();

// The three sections, in the order the run calls them.
void even_row_sum_section();
void column_replacement_section();
void final_matrix_section();

#endif
