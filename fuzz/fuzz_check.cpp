// matrix_report --check over any input file, in-process on the memory host,
// held against a separate plain report of the same bytes on the same host.
//
// Checked: the check ends with the report's status, and its verdict says
// so (completes or too large for 0, a stop otherwise); every position it
// names, the first line's and each note's, lies inside the input (a line
// that is there, a column no further than that line's end); and it writes
// nothing but its diagnosis: no file created, emptied or written, no
// terminal, no screen bytes, nothing on standard error, standard output
// exactly its lines, each beginning with the input's name and ended by a
// line end; and no input left open.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "check/check_command.h"
#include "check/check_diagnosis.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_command.h"
#include "tests/support/memory_host.h"
#include "tests/support/memory_run.h"

namespace {

MemoryHost memory;

// Where each line of `input` ends: the offset of its LF, or the input's
// end for the last line.
std::vector<std::size_t> line_ends(std::string_view input) {
  std::vector<std::size_t> ends;
  for (std::size_t at = 0; at < input.size(); ++at) {
    if (input[at] == '\n') ends.push_back(at);
  }
  ends.push_back(input.size());
  return ends;
}

bool inside(const InputPosition& at, const std::vector<std::size_t>& ends) {
  if (at.line < 1 || at.line > ends.size() || at.column < 1) return false;
  const std::size_t start = at.line == 1 ? 0 : ends[at.line - 2] + 1;
  return start + (at.column - 1) <= ends[at.line - 1];
}

int check_on(std::string_view input) {
  memory.reset();
  memory.add_file("ishodnii.txt", input);
  memory.attach_terminal(80, 25);
  return fuzz_command(memory, run_check_command, "--check");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.size() > MemoryHost::file_capacity) return 0;

  const int status = check_on(input);
  const std::string_view output = memory.standard_output_bytes();
  const std::string_view error = memory.standard_error_bytes();
  fuzz_require(!fuzz_wrote_or_showed(memory), "the check writes no file and shows no screen",
               input);
  fuzz_require(memory.open_handles() == 0, "the check lets its input go", input);
  fuzz_require(error.empty(), "nothing on standard error", input);
  fuzz_require(output == check_lines(), "standard output is the check's lines", input);
  fuzz_require(output.ends_with('\n'), "the lines end with a line end", output);
  for (std::size_t at = 0; at < output.size(); at = output.find('\n', at) + 1) {
    fuzz_require(output.substr(at).starts_with("ishodnii.txt:"), "each line names the file",
                 output);
  }

  const std::vector<std::size_t> ends = line_ends(input);
  if (check_verdict.has_position) {
    fuzz_require(inside(check_verdict.at, ends), "the first line's place is in the input", output);
  }
  for (std::size_t n = 0; n < check_verdict.note_count; ++n) {
    fuzz_require(inside(check_verdict.notes[n].at, ends), "a note's place is in the input", output);
  }
  const bool says_complete = check_verdict.finding == CheckFinding::completes ||
                             check_verdict.finding == CheckFinding::too_large;
  fuzz_require(says_complete == (status == 0), "the verdict says what the status says", output);

  const MemoryRun report = run_in_memory(input, false);
  fuzz_require(status == report.status, "the check's status is the report's", output);
  return 0;
}
