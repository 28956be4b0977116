// The short copy under the stream buffers: every run length a buffer can
// take, at every alignment of its start, lands exactly where it belongs
// and touches no byte beside it.
#include "host/short_copy.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

TEST(ShortCopy, EveryLengthAndStartCopiesExactlyTheRun) {
  constexpr std::size_t most = 128;
  std::array<std::uint8_t, most + 32> from{};
  for (std::size_t i = 0; i < from.size(); ++i) from[i] = static_cast<std::uint8_t>(i * 7 + 1);
  for (std::size_t start = 0; start < 8; ++start) {
    for (std::size_t size = 0; size <= most; ++size) {
      std::array<std::uint8_t, most + 32> to;
      to.fill(0xEE);
      copy_short_run(to.data() + start, from.data() + start, size);
      for (std::size_t i = 0; i < to.size(); ++i) {
        const bool inside = i >= start && i < start + size;
        ASSERT_EQ(to[i], inside ? from[i] : 0xEE)
            << "start " << start << ", size " << size << ", byte " << i;
      }
    }
  }
}

}  // namespace
