// A result file that is a device taking each statement's bytes in short
// writes, and the break key pressed between two of those writes: every
// byte the device took stays taken, no later statement reaches it, and the
// screen shows the statement being handed over, then the break mark.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/support/golden_files.h"
#include "tests/support/memory_host.h"
#include "tests/support/memory_run.h"

namespace {

// The device takes this many bytes of each statement; the rest is lost,
// and that is no failure on a device.
constexpr std::size_t device_takes = 10;

void prepare_device(MemoryHost& memory) {
  memory.add_file("rezultat.txt", "");
  memory.set_device("rezultat.txt");
  memory.set_write_chunk(device_takes);
}

bool is_device_write(const MemoryHost& memory, const HostCallRecord& call) {
  return call.call == HostCall::write && memory.file_name(call.file) == "rezultat.txt";
}

// Presses the break key at the first call after the `after`-th device write.
std::uint32_t break_after = 0;
std::uint32_t device_writes_seen = 0;
bool pressed = false;

void press_after_device_write(const HostCallRecord& call) {
  MemoryHost& memory = test_memory_host();
  if (!pressed && device_writes_seen == break_after) {
    memory.press_break();
    pressed = true;
  }
  if (is_device_write(memory, call)) ++device_writes_seen;
}

class DeviceResult : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(DeviceResult, BreakBetweenShortWritesKeepsWhatTheDeviceTook) {
  const std::string input = golden_report("typical").input;
  MemoryHost& memory = test_memory_host();

  // The clean run: each statement to the device is one short write.
  const MemoryRun clean = run_in_memory(input, true, prepare_device);
  ASSERT_EQ(clean.status, 0);
  const std::string clean_screen(memory.terminal_bytes());
  std::vector<HostCallRecord> calls;
  for (std::uint32_t n = 1; n <= memory.calls(); ++n) calls.push_back(memory.record(n));

  // What must be left when the key comes right after device write k: the
  // device keeps the bytes of every write up to the next hand-over to the
  // screen, which shows its statement in full and then the mark.
  const std::uint32_t k = GetParam();
  std::string device_kept;
  std::size_t screen_shown = 0;
  std::uint32_t writes = 0;
  for (const HostCallRecord& call : calls) {
    if (is_device_write(memory, call)) {
      ASSERT_EQ(call.moved, std::min<std::size_t>(call.size, device_takes));
      device_kept.append(clean.result->substr(call.position, call.moved));
      ++writes;
    } else if (call.call == HostCall::terminal_write && writes >= k) {
      screen_shown = call.position + call.moved;
      break;
    }
  }
  ASSERT_EQ(writes, k) << "a device write came between the key and the screen";
  ASSERT_GT(screen_shown, 0u);

  break_after = k;
  device_writes_seen = 0;
  pressed = false;
  const MemoryRun run = run_in_memory(input, true, [](MemoryHost& host) {
    prepare_device(host);
    host.observe_calls(press_after_device_write);
  });
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(run.standard_output, "");
  EXPECT_EQ(run.result, device_kept);
  EXPECT_EQ(std::string(memory.terminal_bytes()), clean_screen.substr(0, screen_shown) + "^C\r\n");
}

// After the first, the second and the fifth write to the device.
INSTANTIATE_TEST_SUITE_P(Breaks, DeviceResult, ::testing::Values(1u, 2u, 5u),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info) {
                           return "after_device_write_" + std::to_string(info.param);
                         });

}  // namespace
