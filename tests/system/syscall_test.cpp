// The system calls of a full 10 by 10 run, as strace logs them: the result
// file receives writes of exactly 128 bytes and one last write of the rest
// when it is closed; the input file is read in blocks of at most 128 bytes;
// with no terminal the screen reaches standard output in one write; and
// no other file is opened or written. What the dynamic loader (and, in a
// sanitizer build, the sanitizer run-time) does before the program starts
// is left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numeric>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/real_part.h"
#include "tests/support/temp_dir.h"
#include "tests/system/system_support.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t block_size = 128;

// One line of the log: "PID name(args) = result".
struct Call {
  std::string line;
  long pid = 0;
  std::string name;
  std::string args;
  long result = 0;
  int fd = -1;          // the first argument, when it is a file descriptor
  std::string fd_path;  // its path as -y shows it ("pipe:[...]" for a pipe)
  std::string path;     // the first quoted argument: the name an open asks for
  long count = 0;       // the last argument: the size a read or write asks for
};

// The first quoted string in `args`, unescaped only as far as names need.
std::string first_quoted(std::string_view args) {
  const std::size_t open = args.find('"');
  if (open == std::string_view::npos) return {};
  std::string text;
  for (std::size_t i = open + 1; i < args.size() && args[i] != '"'; ++i) {
    if (args[i] == '\\' && i + 1 < args.size()) ++i;
    text.push_back(args[i]);
  }
  return text;
}

std::optional<Call> parse_call(const std::string& line) {
  Call call;
  call.line = line;
  std::size_t at = 0;
  while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) ++at;
  call.pid = std::atol(line.substr(0, at).c_str());
  while (at < line.size() && line[at] == ' ') ++at;
  // strace pads short calls with spaces before the " = ".
  const std::size_t paren = line.find('(', at);
  const std::size_t equals = line.rfind(" = ");
  if (paren == std::string::npos || equals == std::string::npos || equals < paren) {
    return std::nullopt;
  }
  const std::size_t close = line.find_last_not_of(' ', equals);
  if (close == std::string::npos || close <= paren || line[close] != ')') return std::nullopt;
  call.name = line.substr(at, paren - at);
  call.args = line.substr(paren + 1, close - paren - 1);
  call.result = std::strtol(line.c_str() + equals + 3, nullptr, 0);
  // "3</path/file>, ..." : a descriptor with the path -y adds.
  std::size_t digits = 0;
  while (digits < call.args.size() && std::isdigit(static_cast<unsigned char>(call.args[digits]))) {
    ++digits;
  }
  if (digits > 0 && digits < call.args.size() && call.args[digits] == '<') {
    call.fd = std::atoi(call.args.substr(0, digits).c_str());
    std::size_t end = call.args.find(">, ", digits);
    if (end == std::string::npos) end = call.args.rfind('>');
    call.fd_path = call.args.substr(digits + 1, end - digits - 1);
  }
  call.path = first_quoted(call.args);
  const std::size_t last_comma = call.args.rfind(", ");
  if (last_comma != std::string::npos) call.count = std::atol(call.args.c_str() + last_comma + 2);
  return call;
}

std::string base_name(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool has_flag(const Call& call, std::string_view flag) {
  return call.args.find(flag) != std::string::npos;
}

// The dynamic loader's own files: its cache and preload list, and the
// shared libraries it maps.
bool loader_file(std::string_view path) {
  return path.find(".so.") != std::string_view::npos ||
         (path.size() >= 3 && path.substr(path.size() - 3) == ".so");
}

// What the sanitizer run-time reads about the process before main.
bool sanitizer_file(std::string_view path) {
  return MATRIX_REPORT_SANITIZED != 0 && path.starts_with("/proc/");
}

// Calls that only look at files or descriptors and change nothing (an
// anonymous mapping is memory, not a file).
const std::set<std::string, std::less<>> queries = {
    "access", "faccessat", "faccessat2", "stat",  "lstat",    "fstat",      "newfstatat", "statx",
    "fcntl",  "ioctl",     "mmap",       "close", "readlink", "readlinkat", "getcwd"};

// What the log shows of the run, sorted by file.
struct RunCalls {
  std::vector<long> result_writes;     // sizes asked for
  std::vector<long> screen_writes;     // sizes asked for, on standard output
  std::vector<long> input_read_sizes;  // sizes asked for
  long input_bytes_read = 0;           // sizes got
  int input_opens = 0;                 // successful
  int result_opens = 0;                // successful
  int result_emptyings = 0;            // ftruncate of an old result file
  int result_closes = 0;
  int other_processes = 0;
  std::vector<std::string> short_writes;  // a write that took fewer bytes than asked
  std::vector<std::string> unexpected;    // anything outside the above
  std::size_t program_calls = 0;          // calls from the execve on, the loader's left out
  std::size_t loader_calls = 0;
};

RunCalls sort_calls(const std::string& log, const std::string& folder, bool& traced) {
  RunCalls calls;
  std::istringstream lines(log);
  std::string line;
  traced = false;
  long program_pid = 0;
  std::set<int> loader_fds;  // descriptors of loader (or sanitizer) files
  std::set<int> folder_fds;  // the working folder, opened to look a name up
  while (std::getline(lines, line)) {
    if (!traced) {
      // Everything before the program's own execve is strace's.
      const std::optional<Call> call = parse_call(line);
      if (call && call->name == "execve" && call->result == 0) {
        traced = true;
        program_pid = call->pid;
      }
      continue;
    }
    if (line.find("+++ exited with") != std::string::npos) continue;
    const std::optional<Call> parsed = parse_call(line);
    if (!parsed) {
      calls.unexpected.push_back(line);
      continue;
    }
    const Call& call = *parsed;
    if (call.pid != program_pid) ++calls.other_processes;
    const bool on_loader_file =
        loader_fds.count(call.fd) > 0 || loader_file(call.fd_path) || sanitizer_file(call.fd_path);
    const bool opens = call.name == "open" || call.name == "openat" || call.name == "openat2" ||
                       call.name == "creat";
    if (opens && (loader_file(call.path) || sanitizer_file(call.path))) {
      if (call.result >= 0) loader_fds.insert(static_cast<int>(call.result));
      ++calls.loader_calls;
      continue;
    }
    // A mapping names its file in the fifth argument.
    const std::size_t mapped = call.name == "mmap" ? call.args.find('<') : std::string::npos;
    const std::string mapped_path =
        mapped == std::string::npos
            ? std::string()
            : call.args.substr(mapped + 1, call.args.find('>', mapped) - mapped - 1);
    if (on_loader_file || loader_file(mapped_path) || sanitizer_file(mapped_path) ||
        ((call.name == "access" || call.name == "readlink") &&
         (loader_file(call.path) || sanitizer_file(call.path)))) {
      if (call.name == "close") loader_fds.erase(call.fd);
      ++calls.loader_calls;
      continue;
    }
    ++calls.program_calls;
    const std::string name = base_name(call.path);
    if (opens) {
      const bool writes = has_flag(call, "O_WRONLY") || has_flag(call, "O_RDWR") ||
                          has_flag(call, "O_CREAT") || has_flag(call, "O_TRUNC");
      if (name == "ishodnii.txt" && !writes) {
        if (call.result >= 0) ++calls.input_opens;
      } else if (name == "rezultat.txt") {
        if (call.result >= 0) ++calls.result_opens;
        // Emptied only once the handle is known not to hold the input.
        if (has_flag(call, "O_TRUNC")) calls.unexpected.push_back(line);
      } else if ((call.path == "./" || call.path == "." || call.path == folder) &&
                 has_flag(call, "O_DIRECTORY") && !writes) {
        // A file name absent as written is looked for case-blind.
        if (call.result >= 0) folder_fds.insert(static_cast<int>(call.result));
      } else if (call.path == "/dev/tty" && call.result < 0) {
        // Looking for a terminal, which a run in a session of its own lacks.
      } else {
        calls.unexpected.push_back(line);
      }
      continue;
    }
    const std::string fd_name = base_name(call.fd_path);
    if (call.name == "write") {
      if (call.result != call.count) calls.short_writes.push_back(line);
      if (call.fd == 1 && call.fd_path.starts_with("pipe:")) {
        calls.screen_writes.push_back(call.count);
      } else if (fd_name == "rezultat.txt") {
        calls.result_writes.push_back(call.count);
      } else {
        calls.unexpected.push_back(line);
      }
    } else if (call.name == "ftruncate" && fd_name == "rezultat.txt") {
      ++calls.result_emptyings;
    } else if (call.name == "read" && fd_name == "ishodnii.txt") {
      calls.input_read_sizes.push_back(call.count);
      if (call.result > 0) calls.input_bytes_read += call.result;
    } else if (call.name == "getdents64" && folder_fds.count(call.fd) > 0) {
    } else if (call.name == "mmap" && !mapped_path.empty()) {
      calls.unexpected.push_back(line);  // a file read by mapping it
    } else if (queries.count(call.name) > 0) {
      if (call.name == "close" && fd_name == "rezultat.txt") ++calls.result_closes;
      if (call.name == "close") folder_fds.erase(call.fd);
    } else {
      calls.unexpected.push_back(line);
    }
  }
  return calls;
}

// With no terminal the screen's bytes are gathered and handed to standard
// output in large writes: each one but the last holds at least this many,
// and every report of this program fits in one.
constexpr long gathered_write_size = 4096;

// Whether `sizes` are gathered writes that add up to `total` bytes.
::testing::AssertionResult gathered_writes(const std::vector<long>& sizes, long total) {
  long sum = 0;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    if (sizes[i] <= 0 || (i + 1 < sizes.size() && sizes[i] < gathered_write_size)) {
      return ::testing::AssertionFailure() << "write " << i << " of " << sizes[i] << " bytes";
    }
    sum += sizes[i];
  }
  if (sum != total) return ::testing::AssertionFailure() << sum << " bytes written of " << total;
  return ::testing::AssertionSuccess();
}

std::string list(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append("\n  ").append(line);
  return text;
}

class SystemCalls : public ::testing::TestWithParam<StartingFolder> {};

TEST_P(SystemCalls, FullRunWritesBlocksAndTouchesNoOtherFile) {
  const std::string strace = find_tool("strace");
  if (strace.empty()) MISSING_REAL_PART("strace is not installed: the system calls cannot be seen");
  const GoldenReport& golden = full_report();
  TempDir dir;
  TempDir log_dir;
  prepare_folder(dir.path(), GetParam());
  const std::string log_path = log_dir.file("strace.log");
  const CommandOutcome traced_run = run_command(
      dir.path(), {strace, "-f", "-y", "-e", "trace=%file,%desc", "-o", log_path, program_path()});
  const std::string log = fs::exists(log_path) ? read_file(log_path) : std::string();
  bool traced = false;
  const std::string folder = fs::canonical(dir.path()).string();
  const RunCalls calls = sort_calls(log, folder, traced);
  if (!traced) {
    MISSING_REAL_PART("strace could not trace the program (ptrace refused here?); strace exit " +
                      std::to_string(traced_run.run.exit_status));
  }

  // The run itself is the full report.
  EXPECT_EQ(traced_run.run.exit_status, 0);
  EXPECT_EQ(traced_run.run.output, golden.screen);
  EXPECT_EQ(dir.read("rezultat.txt"), golden.result);
  std::set<std::string> entries;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    entries.insert(entry.path().filename().string());
  }
  EXPECT_EQ(entries, (std::set<std::string>{"ishodnii.txt", "rezultat.txt"}));

  EXPECT_EQ(calls.other_processes, 0) << "the program started another process";
  EXPECT_TRUE(calls.unexpected.empty())
      << "calls outside the run's files:" << list(calls.unexpected);
  EXPECT_TRUE(calls.short_writes.empty()) << "writes cut short:" << list(calls.short_writes);

  // The result file: whole blocks as they fill, the rest at its close.
  std::vector<long> blocks(golden.result.size() / block_size, static_cast<long>(block_size));
  if (golden.result.size() % block_size != 0) {
    blocks.push_back(static_cast<long>(golden.result.size() % block_size));
  }
  EXPECT_EQ(calls.result_opens, 1);
  EXPECT_EQ(calls.result_emptyings, GetParam().old_result ? 1 : 0);
  EXPECT_EQ(calls.result_writes, blocks);
  EXPECT_EQ(calls.result_closes, 1);

  // The input file: opened once for reading, read in blocks of at most 128
  // bytes to its end (the vector's last value stands at the end).
  EXPECT_EQ(calls.input_opens, 1);
  EXPECT_FALSE(calls.input_read_sizes.empty());
  for (const long size : calls.input_read_sizes) {
    EXPECT_GT(size, 0);
    EXPECT_LE(size, static_cast<long>(block_size));
  }
  EXPECT_EQ(calls.input_bytes_read, static_cast<long>(golden.input.size()));

  // The screen: the whole report in one write.
  EXPECT_TRUE(gathered_writes(calls.screen_writes, static_cast<long>(golden.screen.size())));
  EXPECT_EQ(calls.screen_writes.size(), 1u);

  std::cout << "[ figures  ] " << GetParam().name << ": " << calls.program_calls
            << " calls of the program (" << calls.loader_calls << " of the loader left out), "
            << calls.input_read_sizes.size() << " reads of the input, "
            << calls.result_writes.size() << " writes of the result file, "
            << calls.screen_writes.size() << " writes to standard output\n";
}

INSTANTIATE_TEST_SUITE_P(Runs, SystemCalls, ::testing::ValuesIn(starting_folders), case_name);

}  // namespace
