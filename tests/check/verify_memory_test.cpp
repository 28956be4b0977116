// --verify in this process, on the memory host: the host calls it makes
// (it reads, and never creates, writes or shows anything), and a named path
// of each kind that is not opened, which no real folder of a test can hold
// for every kind.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "check/verify_command.h"
#include "check/verify_run.h"
#include "host/host.h"
#include "tests/check/command_in_memory.h"
#include "tests/support/case_name.h"
#include "tests/support/memory_host.h"
#include "tests/support/memory_run.h"

namespace {

struct VerifyRun {
  int status;
  std::string output;
};

VerifyRun verify_in_memory(MemoryHost& memory, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "--verify");
  const int status = command_in_memory(memory, run_verify_command, arguments);
  return {status, std::string(memory.standard_output_bytes())};
}

constexpr const char* input = "1 1\n5\n6\n";

// The report run here is the report: what a plain run leaves in the folder.
TEST(VerifyMemory, ReadsAndChangesNothing) {
  const std::string report = run_in_memory(input, false).result.value();
  MemoryHost& memory = test_memory_host();
  memory.reset();
  memory.add_file("ishodnii.txt", input);
  memory.add_file("rezultat.txt", report);
  memory.attach_terminal(80, 25);
  const VerifyRun run = verify_in_memory(memory, {});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "rezultat.txt: the report of ishodnii.txt\n");
  EXPECT_EQ(verify_verdict.finding, VerifyFinding::same);
  for (std::uint32_t n = 1; n <= memory.calls(); ++n) {
    const HostCall call = memory.record(n).call;
    EXPECT_NE(call, HostCall::open_write) << n;
    EXPECT_NE(call, HostCall::write) << n;
    EXPECT_NE(call, HostCall::open_terminal) << n;
    EXPECT_NE(call, HostCall::copy_to_standard_output) << n;
  }
  EXPECT_EQ(memory.open_handles(), 0);
  EXPECT_EQ(memory.file("rezultat.txt"), report);
}

struct KindCase {
  const char* name;
  NamedPathKind kind;
  const char* words;
};

const std::array<KindCase, 3> kind_cases = {{
    {"fifo", NamedPathKind::fifo,
     "this is a pipe (a fifo), not a file, and is not read: it would wait for a writer, and what "
     "it gives can be read only once; save what it gives to a file and verify that file"},
    {"device", NamedPathKind::character_device,
     "this is a device, not a file, and is not read: a device may give bytes without end; save "
     "what it gives to a file and verify that file"},
    {"socket", NamedPathKind::socket,
     "this is a socket, not a file, and is not read; save what it gives to a file and verify "
     "that file"},
}};

void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

class VerifyMemoryKinds : public ::testing::TestWithParam<KindCase> {};

// As the result file named, and as the input found beside it; neither is
// opened, and the next name is verified.
TEST_P(VerifyMemoryKinds, NotOpenedAndTheNextNameGoesOn) {
  const KindCase& c = GetParam();
  const std::string report = run_in_memory(input, false).result.value();
  MemoryHost& memory = test_memory_host();
  memory.reset();
  memory.add_file("a/rezultat.txt", report);
  memory.add_file("a/ishodnii.txt", input);
  memory.add_file("b/rezultat.txt", report);
  memory.add_file("b/ishodnii.txt", input);
  memory.set_path_kind("a/rezultat.txt", c.kind);
  memory.set_path_kind("b/ishodnii.txt", c.kind);
  const VerifyRun run = verify_in_memory(memory, {"a/rezultat.txt", "b/rezultat.txt", "a"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output, std::string("a/rezultat.txt: ") + c.words + "\nb/ishodnii.txt: " + c.words +
                            "\na/rezultat.txt: " + c.words + "\n");
  for (std::uint32_t n = 1; n <= memory.calls(); ++n) {
    const HostCallRecord& call = memory.record(n);
    const bool opens = call.call == HostCall::open_read || call.call == HostCall::open_read_path;
    EXPECT_FALSE(opens && (memory.file_name(call.file) == "a/rezultat.txt" ||
                           memory.file_name(call.file) == "b/ishodnii.txt"))
        << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, VerifyMemoryKinds, ::testing::ValuesIn(kind_cases), case_name);

}  // namespace
