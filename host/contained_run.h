// A run that ends without ending the process. The report ends only through
// a host's end_process, from deep inside its statements; where a process
// makes several runs (the check of many files, the tests, the fuzz
// targets), the host's end_process calls leave_contained_run instead, which
// returns to the contain_run that started the run, with its status.
//
// The way back is a long jump, which needs no unwind tables and so behaves
// the same on every CPU and with the program's code built without
// exceptions. It is sound because no frame of the program between the two
// holds an object with a destructor: the program keeps its state in
// globals and plain values.
#ifndef MATRIX_REPORT_HOST_CONTAINED_RUN_H
#define MATRIX_REPORT_HOST_CONTAINED_RUN_H

// Calls run(context) and returns the status it ended with: the one given
// to leave_contained_run, or -1 when run returned by itself. Runs may nest:
// a leave returns to the innermost contain_run.
int contain_run(void (*run)(void* context), void* context);

// Convenience for a callable object: contain_run over a lambda, say.
template <typename Run>
int contain_run(Run& run) {
  return contain_run([](void* context) { (*static_cast<Run*>(context))(); }, &run);
}

// True while a contain_run is in progress.
bool in_contained_run();

// Ends the innermost contained run with `status`. Only inside one.
[[noreturn]] void leave_contained_run(int status);

#endif
