// The system calls of a full 10 by 10 run, as strace logs them: the result
// file receives writes of exactly 128 bytes and one last write of the rest
// when it is closed; the input file is read in blocks of at most 128 bytes;
// with no terminal the screen reaches standard output in one write; and
// no other file is opened or written. What the dynamic loader (and, in a
// sanitizer build, the sanitizer run-time) does for itself is left out.
// With a terminal, every statement still reaches it in a write of its own.
// A lone --help or --version makes one write and nothing else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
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

// A mapping: mmap, or on 32-bit x86 mmap2 (its offset in pages).
bool maps(const Call& call) { return call.name == "mmap" || call.name == "mmap2"; }

// A file cut to a length: ftruncate, or on 32-bit x86 ftruncate64 (the
// 64-bit length of a build with 64-bit file offsets).
bool truncates(const Call& call) { return call.name == "ftruncate" || call.name == "ftruncate64"; }

// Calls that only look at files or descriptors and change nothing (an
// anonymous mapping is memory, not a file). The 64-bit and the 32-bit names
// of the same calls are both here: fstat is newfstatat on x86-64, statx or
// fstat64 on 32-bit x86.
const std::set<std::string, std::less<>> queries = {
    "access",     "faccessat", "faccessat2", "stat",    "lstat",   "fstat",
    "newfstatat", "statx",     "stat64",     "lstat64", "fstat64", "fstatat64",
    "fcntl",      "fcntl64",   "poll",       "ioctl",   "mmap",    "mmap2",
    "close",      "readlink",  "readlinkat", "getcwd"};

// What the log shows of the run, sorted by file.
struct RunCalls {
  bool traced = false;                 // strace followed the program into its execve
  std::vector<long> result_writes;     // sizes asked for
  std::vector<long> screen_writes;     // sizes asked for, on standard output (or the terminal)
  std::vector<long> input_read_sizes;  // sizes asked for
  long input_bytes_read = 0;           // sizes got
  int input_opens = 0;                 // successful
  int result_opens = 0;                // successful
  int result_emptyings = 0;            // truncates of an old result file
  int result_closes = 0;
  int other_processes = 0;
  int terminal_calls = 0;                 // ioctl calls and looks for /dev/tty
  std::vector<std::string> short_writes;  // a write that took fewer bytes than asked
  std::vector<std::string> unexpected;    // anything outside the above
  std::size_t program_calls = 0;          // calls from the execve on, the loader's left out
  std::size_t loader_calls = 0;
};

RunCalls sort_calls(const std::string& log, const std::string& folder) {
  RunCalls calls;
  std::istringstream lines(log);
  std::string line;
  long program_pid = 0;
  std::set<int> loader_fds;  // descriptors of loader (or sanitizer) files
  std::set<int> folder_fds;  // the working folder, opened to look a name up
  while (std::getline(lines, line)) {
    if (!calls.traced) {
      // Everything before the program's own execve is strace's.
      const std::optional<Call> call = parse_call(line);
      if (call && call->name == "execve" && call->result == 0) {
        calls.traced = true;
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
    const std::size_t mapped = maps(call) ? call.args.find('<') : std::string::npos;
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
        ++calls.terminal_calls;
      } else {
        calls.unexpected.push_back(line);
      }
      continue;
    }
    const std::string fd_name = base_name(call.fd_path);
    if (call.name == "write") {
      if (call.result != call.count) calls.short_writes.push_back(line);
      if (call.fd == 1 &&
          (call.fd_path.starts_with("pipe:") || call.fd_path.starts_with("/dev/pts/"))) {
        calls.screen_writes.push_back(call.count);
      } else if (fd_name == "rezultat.txt") {
        calls.result_writes.push_back(call.count);
      } else {
        calls.unexpected.push_back(line);
      }
    } else if (truncates(call) && fd_name == "rezultat.txt") {
      ++calls.result_emptyings;
    } else if (call.name == "read" && fd_name == "ishodnii.txt") {
      calls.input_read_sizes.push_back(call.count);
      if (call.result > 0) calls.input_bytes_read += call.result;
    } else if (call.name == "getdents64" && folder_fds.count(call.fd) > 0) {
    } else if (maps(call) && !mapped_path.empty()) {
      calls.unexpected.push_back(line);  // a file read by mapping it
    } else if (queries.count(call.name) > 0) {
      if (call.name == "ioctl") ++calls.terminal_calls;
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

// The hand-overs of the screen bytes of a square matrix report: a line
// statement ends with its CR LF, a replaced column's number with its comma,
// and a matrix element with the two spaces after its exponent.
std::size_t count_hand_overs(std::string_view screen) {
  std::size_t count = 0;
  std::size_t start = 0;
  const auto digit = [&](std::size_t i) {
    return i < screen.size() && std::isdigit(static_cast<unsigned char>(screen[i]));
  };
  for (std::size_t i = 0; i < screen.size(); ++i) {
    std::size_t end = 0;
    if (screen.substr(i, 2) == "\r\n") {
      end = i + 2;
    } else if (screen[i] == ',') {
      end = i + 1;
    } else if (screen[i] == 'E' && i + 5 < screen.size() &&
               (screen[i + 1] == '+' || screen[i + 1] == '-') && digit(i + 2) && digit(i + 3) &&
               screen.substr(i + 4, 2) == "  ") {
      end = i + 6;
    }
    if (end == 0) continue;
    ++count;
    start = end;
    i = end - 1;
  }
  return count + (start < screen.size() ? 1 : 0);
}

// Runs `command` in `folder` with a new pseudo-terminal of 80 by 25 as its
// controlling terminal, standard input and standard output. What the
// terminal receives is read as it comes, so a full terminal never holds the
// program up. False when no pseudo-terminal can be had here.
bool run_on_terminal(const std::string& folder, const std::vector<std::string>& command,
                     int& exit_status, std::string& shown) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) return false;
  if (grantpt(master) != 0 || unlockpt(master) != 0 || ptsname(master) == nullptr) {
    close(master);
    return false;
  }
  const std::string slave_path = ptsname(master);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    close(master);
    return false;
  }
  if (child == 0) {
    setsid();
    const int slave = open(slave_path.c_str(), O_RDWR);  // the controlling terminal now
    const winsize size{25, 80, 0, 0};
    if (slave < 0 || ioctl(slave, TIOCSWINSZ, &size) != 0) _exit(127);
    dup2(slave, 0);
    dup2(slave, 1);
    close(slave);
    close(master);
    if (chdir(folder.c_str()) != 0) _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // The master reads end (EIO) once the child and all it started are gone.
  char chunk[4096];
  for (;;) {
    const ssize_t n = read(master, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    shown.append(chunk, static_cast<std::size_t>(n));
  }
  close(master);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return true;
}

std::string list(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append("\n  ").append(line);
  return text;
}

// A run of the program under strace in a folder of its own; the log is
// kept in another, out of the way of the files that the run may touch.
class TracedRun : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_UNDER_EMULATION("strace sees the emulator's own system calls, not the program's");
    strace_ = find_tool("strace");
    if (strace_.empty()) {
      MISSING_REAL_PART("strace is not installed: the system calls cannot be seen");
    }
  }

  // The program's command line under strace.
  std::vector<std::string> traced_command() const {
    return {strace_, "-f", "-y", "-e", "trace=%file,%desc", "-o", log_path(), program_path()};
  }

  // The calls in the log, sorted.
  RunCalls logged_calls() const {
    const std::string log = fs::exists(log_path()) ? read_file(log_path()) : std::string();
    return sort_calls(log, fs::canonical(dir_.path()).string());
  }

  // Why a log shows no run of the program, given strace's exit status.
  static std::string untraced_reason(int strace_status) {
    return "strace could not trace the program (ptrace refused here?); strace exit " +
           std::to_string(strace_status);
  }

  std::string log_path() const { return log_dir_.file("strace.log"); }

  TempDir dir_;
  TempDir log_dir_;
  std::string strace_;
};

class SystemCalls : public TracedRun, public ::testing::WithParamInterface<StartingFolder> {};

TEST_P(SystemCalls, FullRunWritesBlocksAndTouchesNoOtherFile) {
  const GoldenReport& golden = full_report();
  prepare_folder(dir_.path(), GetParam());
  const CommandOutcome traced_run = run_command(dir_.path(), traced_command());
  const RunCalls calls = logged_calls();
  if (!calls.traced) MISSING_REAL_PART(untraced_reason(traced_run.run.exit_status));

  // The run itself is the full report.
  EXPECT_EQ(traced_run.run.exit_status, 0);
  EXPECT_EQ(traced_run.run.output, golden.screen);
  EXPECT_EQ(dir_.read("rezultat.txt"), golden.result);
  std::set<std::string> entries;
  for (const auto& entry : fs::directory_iterator(dir_.path())) {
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

namespace {

// With a terminal the break key acts at each hand-over, so each statement
// still reaches the terminal in a write of its own, and the clear in one
// more; nothing is gathered.
class SystemCallsOnTerminal : public TracedRun {};

TEST_F(SystemCallsOnTerminal, EachStatementIsOneWrite) {
  const GoldenReport& golden = full_report();
  prepare_folder(dir_.path(), starting_folders[0]);
  int exit_status = -1;
  std::string shown;
  if (!run_on_terminal(dir_.path(), traced_command(), exit_status, shown)) {
    MISSING_REAL_PART("no pseudo-terminal can be opened here");
  }
  const RunCalls calls = logged_calls();
  if (!calls.traced) MISSING_REAL_PART(untraced_reason(exit_status));

  EXPECT_EQ(exit_status, 0);
  EXPECT_EQ(dir_.read("rezultat.txt"), golden.result);
  EXPECT_TRUE(calls.unexpected.empty())
      << "calls outside the run's files:" << list(calls.unexpected);
  EXPECT_EQ(calls.screen_writes.size(), count_hand_overs(golden.screen) + 1);
  EXPECT_EQ(std::accumulate(calls.screen_writes.begin(), calls.screen_writes.end(), 0L),
            static_cast<long>(shown.size()));
}

// A lone --help or --version: its text in one write to standard output,
// and nothing else: no file opened, no folder read, no terminal asked for.
class AnsweredOption : public TracedRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(AnsweredOption, WritesOnceAndTouchesNothingElse) {
  prepare_folder(dir_.path(), starting_folders[1]);
  // The answer returns from main, and the leak check that a sanitized
  // program then runs cannot work under ptrace: it is left out here.
  std::vector<std::string> command = traced_command();
  command.insert(command.begin() + 1, {"-E", "ASAN_OPTIONS=detect_leaks=0"});
  command.emplace_back(GetParam());
  const CommandOutcome traced_run = run_command(dir_.path(), command);
  const RunCalls calls = logged_calls();
  if (!calls.traced) MISSING_REAL_PART(untraced_reason(traced_run.run.exit_status));

  EXPECT_EQ(traced_run.run.exit_status, 0);
  EXPECT_EQ(calls.other_processes, 0) << "the program started another process";
  EXPECT_TRUE(calls.unexpected.empty())
      << "calls outside standard output:" << list(calls.unexpected);
  EXPECT_EQ(calls.input_opens + calls.result_opens, 0) << list(calls.unexpected);
  EXPECT_EQ(calls.terminal_calls, 0);
  EXPECT_EQ(calls.screen_writes,
            std::vector<long>{static_cast<long>(traced_run.run.output.size())});
}

INSTANTIATE_TEST_SUITE_P(Options, AnsweredOption, ::testing::Values("--help", "--version"),
                         [](const auto& info) { return std::string(info.param + 2); });

}  // namespace

namespace {

// --check: the input opened once and read, the diagnosis in one write to
// standard output, and no result file opened, no terminal asked for.
class CheckedInput : public TracedRun {};

TEST_F(CheckedInput, ReadsTheInputAndWritesOnlyTheDiagnosis) {
  prepare_folder(dir_.path(), starting_folders[1]);
  std::vector<std::string> command = traced_command();
  command.emplace_back("--check");
  const CommandOutcome traced_run = run_command(dir_.path(), command);
  const RunCalls calls = logged_calls();
  if (!calls.traced) MISSING_REAL_PART(untraced_reason(traced_run.run.exit_status));

  EXPECT_EQ(traced_run.run.exit_status, 0);
  EXPECT_TRUE(traced_run.run.output.starts_with("ishodnii.txt: the report completes: a 10 by 10"))
      << traced_run.run.output;
  EXPECT_EQ(calls.other_processes, 0) << "the program started another process";
  EXPECT_TRUE(calls.unexpected.empty()) << "calls outside the input:" << list(calls.unexpected);
  EXPECT_EQ(calls.input_opens, 1);
  EXPECT_EQ(calls.input_bytes_read, static_cast<long>(full_report().input.size()));
  EXPECT_EQ(calls.result_opens, 0);
  EXPECT_EQ(calls.result_emptyings, 0);
  EXPECT_TRUE(calls.result_writes.empty());
  EXPECT_EQ(calls.terminal_calls, 0);
  EXPECT_EQ(calls.screen_writes,
            std::vector<long>{static_cast<long>(traced_run.run.output.size())});
}

}  // namespace
