// The whole run in-process over any input file, on the memory host, with
// the screen on the memory host's terminal: no system call per run.
//
// The input's bytes become ishodnii.txt in the memory host's folder; the
// run ends through the host's end_process, back where it started. The host records
// every block handed to the result file and keeps standard output (the
// run-time error report).
//
// Checked: the exit status is 0, 106 or 205 (the input exists and the folder
// is writable, so no other code can arise); standard output holds nothing
// after a normal end and exactly the 33-byte report of the status after an
// early one; the result file gets only 128-byte blocks until it is closed;
// after an early end it is exactly the first 128 * (n div 128) of the n bytes
// written to it, after a normal end all of them, ending with a line end.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "report/program_state.h"
#include "tests/support/memory_display.h"
#include "tests/support/memory_host.h"
#include "tests/support/memory_run.h"
#include "textio/text_stream.h"

namespace {

constexpr std::size_t block_size = stream_buffer_size;

MemoryHost memory;
// What the terminal shows at the end of a run.
MemoryDisplay display{80, 25};

bool is_report_of(std::string_view out, int status) {
  constexpr std::string_view hex = "0123456789ABCDEF";
  char code[4];
  std::snprintf(code, sizeof code, "%03d", status);
  if (out.size() != 33 || out.substr(0, 14) != "Runtime error " || out.substr(14, 3) != code ||
      out.substr(17, 9) != " at 0000:" || out.substr(30) != ".\r\n") {
    return false;
  }
  const std::string_view offset = out.substr(26, 4);
  return offset.find_first_not_of(hex) == std::string_view::npos && offset != "0000";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.size() > MemoryHost::file_capacity) return 0;
  memory.reset();
  memory.add_file("ishodnii.txt", input);
  memory.attach_terminal(80, 25);
  const int status = run_prepared_host(memory).status;
  display = MemoryDisplay{80, 25};
  show_terminal_bytes(display, memory.terminal_bytes());

  const std::string_view file = memory.file("rezultat.txt");
  std::string written(file);
  bool whole_blocks = true;  // every write but the last one
  std::size_t last_write = 0;
  bool any_write = false;
  for (std::uint32_t n = 1; n <= memory.calls() && n <= MemoryHost::record_limit; ++n) {
    const HostCallRecord& call = memory.record(n);
    if (call.call != HostCall::write) continue;
    fuzz_require(memory.file_name(call.file) == "rezultat.txt", "writes go only to the result file",
                 input);
    if (any_write && last_write != block_size) whole_blocks = false;
    last_write = call.size;
    any_write = true;
  }
  if (result_file.mode == StreamMode::writing) {
    written.append(reinterpret_cast<const char*>(result_file.buffer), result_file.buffer_pos);
  }
  const std::string_view output = memory.standard_output_bytes();

  fuzz_require(status == 0 || status == 106 || status == 205, "exit status 0, 106 or 205", input);
  fuzz_require(display.cursor_col() >= 1 && display.cursor_col() <= 80 &&
                   display.cursor_row() >= 1 && display.cursor_row() <= 25,
               "the cursor stays on the display", input);
  fuzz_require(whole_blocks, "whole blocks before the last write", input);
  if (status == 0) {
    fuzz_require(output.empty(), "no report after a normal end", input);
    fuzz_require(result_file.mode == StreamMode::closed, "result file closed", input);
    fuzz_require(file.size() >= 2 && file.substr(file.size() - 2) == "\r\n",
                 "the result file ends with a line end", input);
  } else {
    fuzz_require(is_report_of(output, status), "the report of the status", output);
    fuzz_require(!any_write || last_write == block_size, "only whole blocks before an early end",
                 input);
    const std::size_t kept = block_size * (written.size() / block_size);
    fuzz_require(file == std::string_view(written).substr(0, kept),
                 "after an early end the result file is the whole blocks written", input);
  }
  return 0;
}
