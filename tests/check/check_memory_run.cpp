#include "tests/check/check_memory_run.h"

#include "check/check_command.h"
#include "host/host.h"

CheckRun check_command_in_memory(MemoryHost& memory, const std::vector<std::string>& arguments) {
  std::vector<const char*> argv{"matrix_report"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  use_host(memory);
  struct Command {
    int argc;
    const char* const* argv;
  } command{static_cast<int>(argv.size() - 1), argv.data()};
  const int status = contain_run(
      [](void* context) {
        const auto* c = static_cast<const Command*>(context);
        run_check_command(c->argc, c->argv);
      },
      &command);
  use_platform_host();
  return {status, std::string(memory.standard_output_bytes()),
          std::string(memory.standard_error_bytes()), check_verdict};
}

CheckRun check_prepared_host(MemoryHost& memory) {
  return check_command_in_memory(memory, {"--check"});
}

std::string first_line(const std::string& lines) { return lines.substr(0, lines.find('\n')); }
