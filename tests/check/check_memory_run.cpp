/*
 * Runs a check command line in this process through command_in_memory, then gathers its status,
 * copies of the host's two outputs and the global check_verdict.
 */
#include "tests/check/check_memory_run.h"

#include "check/check_command.h"
#include "tests/check/command_in_memory.h"

CheckRun check_command_in_memory(MemoryHost& memory, const std::vector<std::string>& arguments) {
  const int status = command_in_memory(memory, run_check_command, arguments);
  return {status, std::string(memory.standard_output_bytes()),
          std::string(memory.standard_error_bytes()), check_verdict};
}

CheckRun check_prepared_host(MemoryHost& memory) {
  return check_command_in_memory(memory, {"--check"});
}

// Without a line end, find gives npos and the whole text is returned.
std::string first_line(const std::string& lines) { return lines.substr(0, lines.find('\n')); }
