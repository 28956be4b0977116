// A command of the program (--check, --verify) run in this process on the
// memory host, as main hands it its command line, to its end.
#ifndef MATRIX_REPORT_TESTS_CHECK_COMMAND_IN_MEMORY_H
#define MATRIX_REPORT_TESTS_CHECK_COMMAND_IN_MEMORY_H

#include <string>
#include <vector>

#include "tests/support/memory_host.h"

// What runs the command: it ends the process, here its contained run.
using RunCommand = void (*)(int argc, const char* const* argv);

// `run` on the command line `matrix_report ARGUMENTS...`, on `memory` as it
// is; the status the command ended with.
int command_in_memory(MemoryHost& memory, RunCommand run,
                      const std::vector<std::string>& arguments);

#endif
