#include "tests/check/command_in_memory.h"

#include "host/host.h"

int command_in_memory(MemoryHost& memory, RunCommand run,
                      const std::vector<std::string>& arguments) {
  std::vector<const char*> argv{"matrix_report"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(argv.size() - 1);
  use_host(memory);
  // The command ends in a long jump back to contain_run: this frame holds
  // nothing that a destructor would have to end.
  auto command = [&] { run(argc, argv.data()); };
  const int status = contain_run(command);
  use_platform_host();
  return status;
}
