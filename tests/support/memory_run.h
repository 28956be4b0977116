// A whole run of the program in this process, on the memory host: the
// input file in its folder, an optional terminal of 80 by 25, and the run
// ended by a long jump from end_process (leave_contained_run) back to
// contain_run, which returns the status.
#ifndef MATRIX_REPORT_TESTS_SUPPORT_MEMORY_RUN_H
#define MATRIX_REPORT_TESTS_SUPPORT_MEMORY_RUN_H

#include <optional>
#include <string>
#include <string_view>

#include "tests/support/memory_host.h"

struct MemoryRun {
  int status;
  std::string standard_output;
  std::optional<std::string> result;  // none when no result file exists
};

// The one memory host of the test binary (it is large).
MemoryHost& test_memory_host();

// Resets the host, puts `input` in its folder as ishodnii.txt, gives it a
// terminal when `terminal` is set, lets `prepare` add more (a failure to
// inject, an observer), and runs the program on it.
template <typename Prepare>
MemoryRun run_in_memory(std::string_view input, bool terminal, Prepare prepare);

MemoryRun run_prepared_host(MemoryHost& memory);

template <typename Prepare>
MemoryRun run_in_memory(std::string_view input, bool terminal, Prepare prepare) {
  MemoryHost& memory = test_memory_host();
  memory.reset();
  memory.add_file("ishodnii.txt", input);
  if (terminal) memory.attach_terminal(80, 25);
  prepare(memory);
  return run_prepared_host(memory);
}

inline MemoryRun run_in_memory(std::string_view input, bool terminal) {
  return run_in_memory(input, terminal, [](MemoryHost&) {});
}

#endif
