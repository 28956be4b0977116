/*
 * Runs the program on a memory host already set up, puts the platform host back, then collects the
 * status, standard output and any result file.
 */
#include "tests/support/memory_run.h"

#include "host/host.h"
#include "report/program_flow.h"

MemoryHost& test_memory_host() {
  static MemoryHost memory;
  return memory;
}

MemoryRun run_prepared_host(MemoryHost& memory) {
  use_host(memory);
  auto run = [] { run_report(); };
  const int status = contain_run(run);
  use_platform_host();
  MemoryRun ran{status, std::string(memory.standard_output_bytes()), std::nullopt};
  if (memory.has_file("rezultat.txt")) ran.result = std::string(memory.file("rezultat.txt"));
  return ran;
}
