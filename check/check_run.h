// `matrix_report --check`: the whole report, run on the real input through
// the check host, which reads the input file and changes nothing; at the
// end the diagnosis names where the report would stop and why, or says
// that it would complete. The process ends with the report's status.
#ifndef MATRIX_REPORT_CHECK_CHECK_RUN_H
#define MATRIX_REPORT_CHECK_CHECK_RUN_H

// Wraps the host in use at the call (the platform's, or the one a test
// chose), runs the report and never returns.
[[noreturn]] void run_check();

// What run_check leaves set: the token watch, and the check host as the
// host in use. For tests, which go on after a run.
void stop_check();

#endif
