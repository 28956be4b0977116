// A standard output that refuses the screen's copy, in whole runs on the
// memory host with no terminal: the copy stops at the refused call, the run
// goes on to its own end and completes the result file, and the refusal
// costs only a normal end its status. A reader that has gone costs nothing.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>

#include "tests/support/case_name.h"
#include "tests/support/golden_files.h"
#include "tests/support/memory_host.h"
#include "tests/support/memory_run.h"

namespace {

struct Refusal {
  const char* name;
  HostError error;
  int status;  // of a run that would have ended with 0; 0 when it costs nothing
};

constexpr std::array refusals = {
    Refusal{"disk_full", HostError::disk_full, 101},
    Refusal{"access_denied", HostError::access_denied, 5},
    Refusal{"device_io_error", HostError::device_io_error, 162},
    Refusal{"broken_pipe", HostError::broken_pipe, 0},
};

// Which hand-over of the screen's copy is refused.
struct When {
  const char* name;
  bool last;  // else the first
};

constexpr std::array whens = {When{"first_copy", false}, When{"last_copy", true}};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }
void PrintTo(const When& when, std::ostream* out) { *out << when.name; }

// A normal end with a long and with a short screen, and a run-time error
// after the screen has shown a little.
// Names as string views: a test's printed parameter then shows the name,
// where a pointer would show an address that differs from build to build.
constexpr std::array<std::string_view, 3> runs = {"all_ten_replaced", "too_large",
                                                  "invalid_vector_token"};

class RefusedCopy : public ::testing::TestWithParam<std::tuple<Refusal, When, std::string_view>> {};

TEST_P(RefusedCopy, StopsTheCopyAndCostsOnlyANormalEnd) {
  const auto& [refusal, when, golden_name] = GetParam();
  const GoldenReport golden = golden_report(golden_name);
  MemoryHost& memory = test_memory_host();
  run_in_memory(golden.input, false);
  std::uint32_t refused = 0;
  for (std::uint32_t n = 1; n <= memory.calls(); ++n) {
    if (memory.record(n).call != HostCall::copy_to_standard_output) continue;
    refused = n;
    if (!when.last) break;
  }
  ASSERT_NE(refused, 0u) << "the screen shows nothing in this run";
  const std::size_t shown = memory.record(refused).position;

  const MemoryRun run = run_in_memory(
      golden.input, false,
      [&, error = refusal.error](MemoryHost& host) { host.fail_call(refused, error); });
  const bool error_run = golden.status != 0;
  const std::string report = error_run ? golden.screen.substr(golden.screen.size() - 33) : "";
  EXPECT_EQ(run.status, error_run ? golden.status : refusal.status);
  EXPECT_EQ(run.standard_output, golden.screen.substr(0, shown) + report);
  EXPECT_EQ(run.result, golden.result);
}

INSTANTIATE_TEST_SUITE_P(StandardOutput, RefusedCopy,
                         ::testing::Combine(::testing::ValuesIn(refusals),
                                            ::testing::ValuesIn(whens), ::testing::ValuesIn(runs)),
                         case_name);

// More than standard output has room for: what fits is taken, the rest is
// refused as by a full disk, and a run that then ends normally ends with
// that code and names the refusal on standard error.
TEST(FullStandardOutput, RefusesWhatDoesNotFitAndTheRunEnds101) {
  const GoldenReport golden = golden_report("all_ten_replaced");
  const std::string filler(70000, 'x');
  std::uint16_t refused = 0;
  const MemoryRun run = run_in_memory(golden.input, false, [&](MemoryHost& host) {
    refused = host.write_standard_output(reinterpret_cast<const std::uint8_t*>(filler.data()),
                                         filler.size());
  });
  EXPECT_EQ(refused, 101);
  EXPECT_EQ(run.status, 101);
  EXPECT_EQ(run.standard_output, filler.substr(0, MemoryHost::output_capacity));
  EXPECT_EQ(std::string(test_memory_host().standard_error_bytes()),
            "matrix_report: standard output: disk_full\n");
  EXPECT_EQ(run.result, golden.result);
}

}  // namespace
