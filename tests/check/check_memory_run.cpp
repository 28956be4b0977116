#include "tests/check/check_memory_run.h"

#include "check/check_run.h"
#include "host/contained_run.h"
#include "host/host.h"

CheckRun check_prepared_host(MemoryHost& memory) {
  use_host(memory);
  auto run = [] { run_check(); };
  const int status = contain_run(run);
  stop_check();
  return {status, std::string(memory.standard_output_bytes()), check_verdict};
}

std::string first_line(const std::string& lines) { return lines.substr(0, lines.find('\n')); }
