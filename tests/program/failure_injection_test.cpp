// A host failure at every host call of a run, of every kind the code table
// tells apart.
//
// For each run below, a clean run on the memory host (with a terminal)
// counts its host calls and records them. Then for every call N and every
// host error, call N fails, and the outcome is held against what follows
// from the record of that call alone:
//   - a refused open, read, write or close of a file ends the run with the
//     error's code at the check point of the statement that made the call
//     (a read that fails inside a token that cannot stand gives 106);
//   - "file not found" on opening the input is met by the case-blind
//     lookup, which finds the file itself; a short transfer finishes on a
//     read, and is code 101 on a disk write;
//   - the screen never fails: a lost terminal write changes neither the
//     status nor standard output, and no terminal at all sends the screen's
//     bytes to standard output, as a run without a terminal does;
//   - a lost report leaves standard output empty.
// The result file always holds exactly the bytes the host took before the
// failure (whole 128-byte blocks, and what a short write took); the
// terminal's settings are back as they were; the run always ends.
//
// The check point of the statement that made call N comes from a run in
// which the observer stores a marker code at call N: the next check ends
// the run there and names it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "real6/real6_text.h"
#include "report/statement_points.h"
#include "runtime/frame.h"
#include "tests/support/case_name.h"
#include "tests/support/golden_files.h"
#include "tests/support/memory_host.h"
#include "tests/support/memory_run.h"
#include "tests/support/run_program.h"
#include "textio/integer_text.h"
#include "textio/text_stream.h"

namespace {

struct InjectionCase {
  const char* name;
  std::string input;
};

std::vector<InjectionCase> injection_cases() {
  return {
      {"shipped_example", read_file(source_root() + "/examples/ishodnii.txt")},
      {"full_ten_by_ten", golden_report("all_ten_replaced").input},
      {"too_large_header", golden_report("too_large").input},
      {"row_sum_overflow", golden_report("row_sum_overflow").input},
      {"invalid_vector_token", golden_report("invalid_vector_token").input},
  };
}

// ---- The code each injected error must end the run with --------------------

// Written here, not taken from the memory host's table: a wrong entry there
// must fail this test. A short transfer is no error of the call (0).
std::uint16_t expected_code(HostError error) {
  switch (error) {
    case HostError::file_not_found:
      return 2;
    case HostError::path_not_found:
      return 3;
    case HostError::too_many_open_files:
      return 4;
    case HostError::access_denied:
      return 5;
    case HostError::disk_full:
      return 101;
    case HostError::device_io_error:
      return 162;
    case HostError::broken_pipe:
      return 32;  // EPIPE passes through as its number
    case HostError::short_transfer:
      return 0;
  }
  return 0;
}

// ---- The check point of the statement behind call N ----------------------

constexpr std::uint16_t marker_code = 999;
std::uint32_t marker_call = 0;

void store_marker(const HostCallRecord&) {
  if (test_memory_host().calls() == marker_call) io_status = marker_code;
}

// The "SSSS:OOOO" of the report that the marker run ends with, or "" when
// no check follows the call.
std::string statement_address(std::string_view input, std::uint32_t n) {
  marker_call = n;
  const MemoryRun run =
      run_in_memory(input, true, [](MemoryHost& memory) { memory.observe_calls(store_marker); });
  if (run.status != marker_code % 256 || run.standard_output.size() != 33) return "";
  return run.standard_output.substr(21, 9);
}

std::string report(std::uint16_t code, const std::string& address) {
  char line[40];
  std::snprintf(line, sizeof line, "Runtime error %03u at %s.\r\n", code % 256u, address.c_str());
  return line;
}

std::string address_text(StatementPoint point) {
  const ErrorAddress a = address_of(point);
  char text[10];
  std::snprintf(text, sizeof text, "%04X:%04X", a.segment, a.offset);
  return text;
}

// ---- What a failed read leaves -------------------------------------------

// The token bytes gathered when the read at `position` fails: the token
// bytes right before it. They stand when they form a number of the
// statement's kind; otherwise 106 replaces the read's code.
std::uint16_t failed_read_code(std::string_view input, std::size_t position,
                               const std::string& address, std::uint16_t code) {
  std::size_t start = position;
  while (start > 0 && static_cast<std::uint8_t>(input[start - 1]) > 32) --start;
  const std::string_view partial = input.substr(start, position - start);
  if (partial.empty()) return code;
  const bool integer = address == address_text(StatementPoint::header);
  bool valid = false;
  if (integer) {
    valid = parse_integer(partial).has_value();
  } else {
    const auto parsed = parse_real6(partial);
    valid = parsed.has_value() && parsed->used == partial.size();
  }
  return valid ? code : std::uint16_t{106};
}

// ---- The expected outcome --------------------------------------------------

struct Expected {
  int status;
  std::string standard_output;
  std::optional<std::string> result;
};

struct CleanRuns {
  MemoryRun on_terminal;
  MemoryRun without_terminal;
  std::vector<HostCallRecord> calls;
  int result_file;  // the memory host's number of rezultat.txt
};

bool is_result(const CleanRuns& clean, const HostCallRecord& call) {
  return call.file >= 0 && call.file == clean.result_file;
}

// The bytes the result file took before call n (and in it, `taken`).
std::string result_before(const CleanRuns& clean, std::uint32_t n, std::size_t taken) {
  std::size_t size = taken;
  for (std::uint32_t i = 1; i < n; ++i) {
    const HostCallRecord& call = clean.calls[i - 1];
    if (call.call == HostCall::write && is_result(clean, call)) size += call.moved;
  }
  return clean.on_terminal.result.value_or("").substr(0, size);
}

Expected expected_outcome(std::string_view input, const CleanRuns& clean, std::uint32_t n,
                          HostError error, const HostCallRecord& failed) {
  const Expected unchanged{clean.on_terminal.status, clean.on_terminal.standard_output,
                           clean.on_terminal.result};
  const HostCallRecord& call = clean.calls[n - 1];
  const bool short_transfer = error == HostError::short_transfer;
  const std::uint16_t code = expected_code(error);
  switch (call.call) {
    case HostCall::open_read:
      if (short_transfer || error == HostError::file_not_found) return unchanged;
      return {code, report(code, statement_address(input, n)), std::nullopt};
    case HostCall::open_write:
      if (short_transfer) return unchanged;
      return {code, report(code, statement_address(input, n)), std::nullopt};
    case HostCall::read: {
      if (short_transfer) return unchanged;
      const std::string address = statement_address(input, n);
      const std::uint16_t stored = failed_read_code(input, call.position, address, code);
      return {stored, report(stored, address), result_before(clean, n, 0)};
    }
    case HostCall::write: {
      if (!is_result(clean, call)) return unchanged;
      const std::uint16_t stored = short_transfer ? std::uint16_t{101} : code;
      return {stored, report(stored, statement_address(input, n)),
              result_before(clean, n, failed.moved)};
    }
    case HostCall::close:
      if (short_transfer || !is_result(clean, call)) return unchanged;
      return {code, report(code, statement_address(input, n)), clean.on_terminal.result};
    case HostCall::open_terminal:
      return {clean.without_terminal.status, clean.without_terminal.standard_output,
              clean.without_terminal.result};
    case HostCall::write_standard_output:
      if (short_transfer) return unchanged;
      return {clean.on_terminal.status, "", clean.on_terminal.result};
    default:
      return unchanged;  // the terminal, the break key, the process: the run goes on
  }
}

// ---- The loop --------------------------------------------------------------

class FailureInjection : public ::testing::TestWithParam<InjectionCase> {};

TEST_P(FailureInjection, EveryCallEveryError) {
  const std::string& input = GetParam().input;
  MemoryHost& memory = test_memory_host();
  CleanRuns clean{run_in_memory(input, true), {}, {}, -1};
  const std::uint32_t count = memory.calls();
  ASSERT_LE(count, MemoryHost::record_limit);
  for (std::uint32_t n = 1; n <= count; ++n) {
    clean.calls.push_back(memory.record(n));
    if (clean.calls.back().call == HostCall::open_write)
      clean.result_file = clean.calls.back().file;
  }
  clean.without_terminal = run_in_memory(input, false);

  int failures_seen = 0;
  for (std::uint32_t n = 1; n <= count; ++n) {
    for (const HostError error : every_host_error) {
      const MemoryRun run =
          run_in_memory(input, true, [&](MemoryHost& host) { host.fail_call(n, error); });
      const std::optional<HostCallRecord> failed = memory.failed_call();
      const std::string where = "call " + std::to_string(n) + " (" +
                                host_call_name(clean.calls[n - 1].call) + ") failing with " +
                                host_error_name(error);
      ASSERT_TRUE(failed.has_value()) << where << ": the run ended before it";
      ASSERT_EQ(failed->call, clean.calls[n - 1].call) << where << ": not the same run";
      EXPECT_FALSE(memory.settings_applied()) << where << ": terminal settings left changed";
      EXPECT_FALSE(memory.break_watched()) << where << ": break key still watched";

      const Expected expected = expected_outcome(input, clean, n, error, *failed);
      EXPECT_EQ(run.status, expected.status) << where;
      EXPECT_EQ(run.standard_output, expected.standard_output) << where;
      EXPECT_EQ(run.result, expected.result) << where;
      if (run.status != clean.on_terminal.status) ++failures_seen;
      if (::testing::Test::HasFailure()) return;
    }
  }
  EXPECT_GT(failures_seen, 0);
  std::printf("[ figures  ] %s: %u host calls x %zu errors\n", GetParam().name, count,
              std::size(every_host_error));
}

INSTANTIATE_TEST_SUITE_P(Runs, FailureInjection, ::testing::ValuesIn(injection_cases()), case_name);

}  // namespace
