// `matrix_report --check` in this process, on the memory host: the input in
// its folder, the check run to its end, and what it left behind.
#ifndef MATRIX_REPORT_TESTS_CHECK_CHECK_MEMORY_RUN_H
#define MATRIX_REPORT_TESTS_CHECK_CHECK_MEMORY_RUN_H

#include <optional>
#include <string>
#include <string_view>

#include "check/check_diagnosis.h"
#include "host/memory/memory_host.h"
#include "tests/support/memory_run.h"

struct CheckRun {
  int status;
  std::string standard_output;
  CheckVerdict verdict;
};

// Resets the memory host, puts `input` (if any) in its folder as
// ishodnii.txt, lets `prepare` change the host, and runs the check.
template <typename Prepare>
CheckRun check_in_memory(std::optional<std::string_view> input, Prepare prepare);

CheckRun check_prepared_host(MemoryHost& memory);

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
