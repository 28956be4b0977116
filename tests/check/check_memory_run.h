// `matrix_report --check` in this process, on the memory host: the input in
// its folder, the check run to its end, and what it left behind.
#ifndef MATRIX_REPORT_TESTS_CHECK_CHECK_MEMORY_RUN_H
#define MATRIX_REPORT_TESTS_CHECK_CHECK_MEMORY_RUN_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_diagnosis.h"
#include "tests/support/memory_host.h"
#include "tests/support/memory_run.h"

struct CheckRun {
  int status;
  std::string standard_output;
  std::string standard_error;
  CheckVerdict verdict;  // the last input's
};

// Resets the memory host, puts `input` (if any) in its folder as
// ishodnii.txt, lets `prepare` change the host, and runs the check.
template <typename Prepare>
CheckRun check_in_memory(std::optional<std::string_view> input, Prepare prepare);

// `matrix_report --check` on the host as it is.
CheckRun check_prepared_host(MemoryHost& memory);

// The command line `matrix_report ARGUMENTS...` that main would hand to the
// check, on the host as it is.
CheckRun check_command_in_memory(MemoryHost& memory, const std::vector<std::string>& arguments);

// The first line of the check's output, without its line end.
std::string first_line(const std::string& lines);

template <typename Prepare>
CheckRun check_in_memory(std::optional<std::string_view> input, Prepare prepare) {
  MemoryHost& memory = test_memory_host();
  memory.reset();
  if (input) memory.add_file("ishodnii.txt", *input);
  prepare(memory);
  return check_prepared_host(memory);
}

inline CheckRun check_in_memory(std::optional<std::string_view> input) {
  return check_in_memory(input, [](MemoryHost&) {});
}

#endif
