// What the fuzz targets of --check and --verify share: the command run in
// this process on the memory host, and what it must never do there.
#ifndef MATRIX_REPORT_FUZZ_FUZZ_COMMAND_H
#define MATRIX_REPORT_FUZZ_FUZZ_COMMAND_H

#include <cstdint>

#include "host/host.h"
#include "tests/support/memory_host.h"

// `matrix_report OPTION` run by `run` on `memory` as it is, to its end; the
// status the command ended with. The command ends in a long jump back to
// contain_run: this frame holds nothing that a destructor would have to end.
inline int fuzz_command(MemoryHost& memory, void (*run)(int argc, const char* const* argv),
                        const char* option) {
  const char* const argv[] = {"matrix_report", option, nullptr};
  use_host(memory);
  auto command = [&] { run(2, argv); };
  const int status = contain_run(command);
  use_platform_host();
  return status;
}

// Whether the run created or wrote a file, or showed anything on the
// terminal or the screen, by the calls the memory host kept.
inline bool fuzz_wrote_or_showed(const MemoryHost& memory) {
  for (std::uint32_t n = 1; n <= memory.calls() && n <= MemoryHost::record_limit; ++n) {
    const HostCall call = memory.record(n).call;
    if (call == HostCall::open_write || call == HostCall::write ||
        call == HostCall::open_terminal || call == HostCall::terminal_write ||
        call == HostCall::copy_to_standard_output) {
      return true;
    }
  }
  return false;
}

#endif
