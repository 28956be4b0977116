// The gathered-output policy that every host runs (host/gathered_output.h),
// run in this process on the memory host as its port: which refusal of
// standard output is kept and named, what a reader that has gone costs,
// and the order in which gathered bytes and other bytes reach standard
// output.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "host/host.h"
#include "tests/support/memory_host.h"

namespace {

MemoryHost memory;

const std::uint8_t* bytes_of(std::string_view text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

class GatheredOutputTest : public ::testing::Test {
 protected:
  GatheredOutputTest() { memory.reset(); }

  std::uint16_t write(std::string_view text) {
    return memory.write_standard_output(bytes_of(text), text.size());
  }
  void copy(std::string_view text) { memory.copy_to_standard_output(bytes_of(text), text.size()); }
};

// Standard output refuses twice, for two reasons: the first is the one
// kept, and it is named on standard error once, however often it is asked.
TEST_F(GatheredOutputTest, KeepsTheFirstRefusalAndNamesItOnce) {
  memory.fail_call(1, HostError::disk_full);
  EXPECT_EQ(write("first"), 101);
  memory.fail_call(1, HostError::access_denied);
  EXPECT_EQ(write("second"), 5);
  EXPECT_EQ(write("third"), 0);
  EXPECT_EQ(memory.standard_error_bytes(), "") << "named only when asked";
  EXPECT_EQ(memory.report_standard_output_refusal(), 101);
  EXPECT_EQ(memory.report_standard_output_refusal(), 101);
  EXPECT_EQ(memory.standard_error_bytes(), "matrix_report: standard output: disk_full\n");
  EXPECT_EQ(memory.standard_output_bytes(), "third");
}

// A refused copy stops the screen's copy for good; the bytes written after
// it, such as the run-time error report, still go out.
TEST_F(GatheredOutputTest, ARefusedCopyStopsTheCopyButNotTheReport) {
  copy("shown ");
  memory.fail_call(1, HostError::device_io_error);
  copy("refused ");
  copy("never ");
  EXPECT_EQ(write("report"), 0);
  EXPECT_EQ(memory.standard_output_bytes(), "shown report");
  EXPECT_EQ(memory.report_standard_output_refusal(), 162);
}

// A reader that has gone stops the copy without a word and costs nothing.
TEST_F(GatheredOutputTest, AReaderThatHasGoneIsNoRefusal) {
  memory.fail_call(1, HostError::broken_pipe);
  copy("lost ");
  copy("never ");
  memory.flush_standard_output();
  EXPECT_EQ(memory.report_standard_output_refusal(), 0);
  EXPECT_EQ(memory.standard_error_bytes(), "");
  EXPECT_EQ(memory.standard_output_bytes(), "");
}

// Gathered as the platforms' hosts gather: nothing goes out until the
// buffer is full, other bytes wait for the gathered ones, and the end of
// the process hands over what is left.
TEST_F(GatheredOutputTest, GatheredBytesGoOutWholeAndInOrder) {
  memory.set_gathering(true);
  copy("screen ");
  EXPECT_EQ(memory.standard_output_bytes(), "");
  EXPECT_EQ(write("report "), 0);
  EXPECT_EQ(memory.standard_output_bytes(), "screen report ");

  const std::string screen(5000, 's');
  copy(screen);
  EXPECT_EQ(memory.standard_output_bytes().size(), std::string("screen report ").size() + 4096)
      << "one full buffer";
  copy("end");
  auto end = [] { memory.end_process(0); };
  EXPECT_EQ(contain_run(end), 0);
  EXPECT_EQ(memory.standard_output_bytes(), "screen report " + screen + "end");
}

// A refusal of the hand-over of a full buffer loses that buffer, keeps
// the refusal, and nothing more is gathered.
TEST_F(GatheredOutputTest, ARefusedHandOverStopsTheGathering) {
  memory.set_gathering(true);
  copy("kept ");
  memory.flush_standard_output();
  copy("lost ");
  memory.fail_call(1, HostError::disk_full);
  memory.flush_standard_output();
  copy("never");
  auto end = [] { memory.end_process(0); };
  EXPECT_EQ(contain_run(end), 0);
  EXPECT_EQ(memory.standard_output_bytes(), "kept ");
  EXPECT_EQ(memory.report_standard_output_refusal(), 101);
}

}  // namespace
