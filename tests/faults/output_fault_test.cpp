// Standard output that cannot take the screen's bytes or the report: the
// run goes on as it would have, to the same exit status and result file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <ostream>
#include <string>
#include <tuple>

#include "tests/faults/fault_support.h"
#include "tests/support/case_name.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

void close_output() { close(1); }

// A handle open for reading only: every write to it is refused.
void read_only_output() {
  const int fd = open("/dev/null", O_RDONLY);
  if (fd < 0 || dup2(fd, 1) != 1) _exit(126);
  close(fd);
}

// A pipe whose reader has gone: every write meets a broken pipe.
void output_reader_gone() {
  int ends[2];
  if (pipe(ends) != 0 || dup2(ends[1], 1) != 1) _exit(126);
  close(ends[0]);
  close(ends[1]);
}

struct OutputFault {
  const char* name;
  void (*in_child)();
};

void PrintTo(const OutputFault& fault, std::ostream* out) { *out << fault.name; }

constexpr std::array output_faults = {
    OutputFault{"closed", close_output},
    OutputFault{"read_only", read_only_output},
    OutputFault{"reader_gone", output_reader_gone},
};

// A normal end, a run-time error in the middle, and one at the very start.
constexpr std::array runs = {"all_ten_replaced", "invalid_vector_token", "row_sum_overflow",
                             "invalid_matrix_token"};

class LostOutput : public ::testing::TestWithParam<std::tuple<OutputFault, const char*>> {};

TEST_P(LostOutput, ChangesNeitherStatusNorResult) {
  const auto& [fault, golden] = GetParam();
  TempDir dir;
  dir.write("ishodnii.txt", read_file(golden_file(golden, "ishodnii.txt")));
  const RunOutcome run = run_program(dir.path(), fault.in_child);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, std::stoi(read_file(golden_file(golden, "status"))));
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(dir.read("rezultat.txt"), read_file(golden_file(golden, "expected_rezultat.txt")));
}

INSTANTIATE_TEST_SUITE_P(Outputs, LostOutput,
                         ::testing::Combine(::testing::ValuesIn(output_faults),
                                            ::testing::ValuesIn(runs)),
                         case_name);

}  // namespace
