// The whole run in-process over any input file, with the screen on an
// in-memory display.
//
// The input's bytes become ishodnii.txt in a folder of this process's own;
// the run is ended by unwinding instead of ending the process. The host-call
// seam records every block handed to the result file and keeps standard
// output (the run-time error report) in memory.
//
// Checked: the exit status is 0, 106 or 205 (the input exists and the folder
// is writable, so no other code can arise); standard output holds nothing
// after a normal end and exactly the 33-byte report of the status after an
// early one; the result file gets only 128-byte blocks until it is closed;
// after an early end it is exactly the first 128 * (n div 128) of the n bytes
// written to it, after a normal end all of them, ending with a line end.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "report/program_flow.h"
#include "report/program_state.h"
#include "runtime/console.h"
#include "runtime/frame.h"
#include "runtime/host_calls.h"
#include "runtime/host_files.h"
#include "runtime/memory_display.h"
#include "textio/text_stream.h"

namespace {

constexpr std::size_t block_size = stream_buffer_size;

// ---- The run's folder --------------------------------------------------

// Made at the first run and reused; removed when the process exits.
class RunFolder {
 public:
  RunFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz_flow.XXXXXX").string();
    fuzz_require(mkdtemp(pattern.data()) != nullptr, "a temporary folder", pattern);
    path_ = pattern;
    fd_ = open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    home_ = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    fuzz_require(fd_ >= 0 && home_ >= 0, "folders open", path_);
  }
  ~RunFolder() {
    close(fd_);
    close(home_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  void write(const char* name, std::string_view bytes) const {
    const int fd = openat(fd_, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    fuzz_require(
        fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
        "input written", name);
    close(fd);
  }
  void remove(const char* name) const { unlinkat(fd_, name, 0); }
  std::string read(const char* name) const {
    std::string bytes;
    const int fd = openat(fd_, name, O_RDONLY | O_CLOEXEC);
    fuzz_require(fd >= 0, "result file exists", name);
    char chunk[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0)
      bytes.append(chunk, static_cast<std::size_t>(n));
    close(fd);
    return bytes;
  }
  void enter() const { fuzz_require(fchdir(fd_) == 0, "enter the run's folder", path_); }
  void leave() const { fuzz_require(fchdir(home_) == 0, "back to the first folder", path_); }

 private:
  std::string path_;
  int fd_ = -1;
  int home_ = -1;
};

// ---- What the run hands to the host ------------------------------------

struct Recorded {
  std::string standard_output;
  std::string result;                      // every block handed to the result file
  std::vector<std::size_t> result_writes;  // the size of each
};

Recorded recorded;

ssize_t recording_write(int fd, const void* bytes, size_t size) {
  const std::string_view given(static_cast<const char*>(bytes), size);
  if (fd == host_standard_output) {
    recorded.standard_output.append(given);
    return static_cast<ssize_t>(size);
  }
  fuzz_require(result_file.mode == StreamMode::writing && fd == result_file.handle,
               "writes go only to standard output and the result file");
  recorded.result.append(given);
  recorded.result_writes.push_back(size);
  return host_calls_default.write(fd, bytes, size);
}

// ---- One run -----------------------------------------------------------

struct RunEnded {
  int status;
};

[[noreturn]] void end_by_unwinding(int status) { throw RunEnded{status}; }

MemoryDisplay display{80, 25};

int run_report() {
  try {
    run_matrix_report();
  } catch (const RunEnded& ended) {
    return ended.status;
  }
}

// The handles the program leaves open: the input file always, the result
// file after an early end. Closed without handing on waiting bytes.
void close_left_open(TextStream& s) {
  if ((s.mode == StreamMode::reading || s.mode == StreamMode::writing) && s.handle > 2) {
    close(s.handle);
  }
}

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
  static const RunFolder folder;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  folder.write("ishodnii.txt", input);
  folder.remove("rezultat.txt");
  recorded = Recorded{};

  folder.enter();
  host_calls = host_calls_default;
  host_calls.write = recording_write;
  start_runtime();
  clear_report_state();
  start_screen_on(display);
  set_process_end(end_by_unwinding);
  const int status = run_report();
  set_process_end(nullptr);
  host_calls = host_calls_default;
  folder.leave();

  const std::string waiting =
      result_file.mode == StreamMode::writing
          ? std::string(reinterpret_cast<const char*>(result_file.buffer), result_file.buffer_pos)
          : std::string();
  close_left_open(input_file);
  close_left_open(result_file);
  const std::string file = folder.read("rezultat.txt");
  const std::string written = recorded.result + waiting;

  fuzz_require(status == 0 || status == 106 || status == 205, "exit status 0, 106 or 205", input);
  fuzz_require(display.cursor_col() >= 1 && display.cursor_col() <= 80 &&
                   display.cursor_row() >= 1 && display.cursor_row() <= 25,
               "the cursor stays on the display", input);
  if (status == 0) {
    fuzz_require(recorded.standard_output.empty(), "no report after a normal end", input);
    fuzz_require(result_file.mode == StreamMode::closed, "result file closed", input);
    for (std::size_t i = 0; i + 1 < recorded.result_writes.size(); ++i) {
      fuzz_require(recorded.result_writes[i] == block_size, "whole blocks before the close", input);
    }
    fuzz_require(file == written, "the result file holds every byte written", input);
    fuzz_require(file.size() >= 2 && file.substr(file.size() - 2) == "\r\n",
                 "the result file ends with a line end", input);
  } else {
    fuzz_require(is_report_of(recorded.standard_output, status), "the report of the status",
                 recorded.standard_output);
    for (const std::size_t put : recorded.result_writes) {
      fuzz_require(put == block_size, "only whole blocks before an early end", input);
    }
    const std::size_t kept = block_size * (written.size() / block_size);
    fuzz_require(file == written.substr(0, kept),
                 "after an early end the result file is the whole blocks written", input);
  }
  return 0;
}
