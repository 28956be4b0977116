// matrix_report --verify over any input file and any archived result file,
// in-process on the memory host, held against a separate plain report of
// the same input on the same host.
//
// The data: a first byte that chooses how the archived file is made, two
// bytes of the input's size, the input, then the rest: the archived file
// itself (first byte even), or an edit of the input's own report (odd):
// one byte changed, the file cut, bytes added, or its line ends converted,
// at a place the rest gives. So the fuzzer reaches both reports and near
// misses.
//
// Checked: the status is 0 exactly when the archived bytes are the report
// of the input, else 1 (both files are there and plain); the first line
// begins with the result file's name; where it differs, the place it names
// lies inside the archived file (a line that is there, a column no further
// than that line's end) and is the offset the verdict gives; and the
// verify writes nothing: no file created, emptied or written, no terminal,
// nothing on standard error; and no file is left open.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/verify_command.h"
#include "check/verify_run.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_command.h"
#include "tests/support/memory_host.h"
#include "tests/support/memory_run.h"

namespace {

MemoryHost memory;

// The archived file: the report edited as the data ask.
std::string edited(const std::string& report, std::string_view edit) {
  if (edit.size() < 3) return report;
  const auto kind = static_cast<std::uint8_t>(edit[0]) % 5;
  const std::size_t at =
      (static_cast<std::uint8_t>(edit[1]) | static_cast<std::uint8_t>(edit[2]) << 8) %
      (report.size() + 1);
  const std::string_view rest = edit.substr(3);
  std::string bytes = report;
  switch (kind) {
    case 0:
      if (at < bytes.size()) bytes[at] = rest.empty() ? 'x' : rest[0];
      break;
    case 1:
      bytes.resize(at);
      break;
    case 2:
      bytes.insert(at, rest);
      break;
    default: {
      const std::string line_end = kind == 3 ? "\n" : "\r\r\n";
      std::string converted;
      for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
          converted += line_end;
          ++i;
        } else {
          converted += bytes[i];
        }
      }
      bytes = converted + std::string(rest);
    }
  }
  return bytes;
}

bool inside(const InputPosition& at, std::string_view bytes, std::uint64_t offset) {
  std::uint64_t line = 1;
  std::uint64_t line_start = 0;
  for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  return offset <= bytes.size() && at.line == line && at.column == offset - line_start + 1;
}

int verify_on(std::string_view input, std::string_view archived) {
  memory.reset();
  memory.add_file("ishodnii.txt", input);
  memory.add_file("rezultat.txt", archived);
  memory.attach_terminal(80, 25);
  return fuzz_command(memory, run_verify_command, "--verify");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const bool edit = (data[0] & 1) != 0;
  const std::size_t input_size = std::min<std::size_t>(data[1] | data[2] << 8, size - 3);
  const std::string_view input = bytes.substr(3, input_size);
  const std::string_view rest = bytes.substr(3 + input_size);

  const MemoryRun report_run = run_in_memory(input, false);
  const std::string report = report_run.result.value_or(std::string());
  const std::string archived = edit ? edited(report, rest) : std::string(rest);
  if (input.size() > MemoryHost::file_capacity || archived.size() > MemoryHost::file_capacity) {
    return 0;
  }

  const int status = verify_on(input, archived);
  const std::string_view output = memory.standard_output_bytes();
  fuzz_require(!fuzz_wrote_or_showed(memory), "the verify writes no file and shows no screen",
               input);
  fuzz_require(memory.open_handles() == 0, "the verify lets its files go", input);
  fuzz_require(memory.file("rezultat.txt") == archived, "the result file is as it was", input);
  fuzz_require(memory.standard_error_bytes().empty(), "nothing on standard error", input);
  fuzz_require(output.starts_with("rezultat.txt"), "the line names the result file", output);
  fuzz_require(output.ends_with('\n'), "the lines end with a line end", output);
  fuzz_require((status == 0) == (archived == report), "0 exactly for the report's bytes", output);
  fuzz_require(status == 0 || status == 1, "both files are there: 0 or 1", output);
  if (status == 1) {
    const VerifyComparison& found = verify_verdict.comparison;
    fuzz_require(inside(found.at, archived, found.offset), "the place lies in the archived file",
                 output);
    fuzz_require(archived.compare(0, found.offset, report, 0, found.offset) == 0 &&
                     (found.offset == archived.size() || found.offset == report.size() ||
                      archived[found.offset] != report[found.offset]),
                 "the place is the first byte that differs", output);
    const std::string first_line = std::string(output.substr(0, output.find('\n')));
    const std::string place = "rezultat.txt:" + std::to_string(found.at.line) + ":" +
                              std::to_string(found.at.column) + ": ";
    fuzz_require(first_line.starts_with(place), "the first line names the place", output);
  }
  return 0;
}
