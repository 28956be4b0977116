// A text stream over a file in a fresh folder, with io_status cleared; or
// over a file of the memory host, where a test makes host calls fail.
#ifndef MATRIX_REPORT_TESTS_TEXTIO_STREAM_FIXTURE_H
#define MATRIX_REPORT_TESTS_TEXTIO_STREAM_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "tests/support/memory_host.h"
#include "tests/support/temp_dir.h"
#include "textio/text_stream.h"

class StreamFixture {
 protected:
  StreamFixture() { io_status = 0; }

  // `stream` reading a file that holds `bytes`.
  void open_input(std::string_view bytes) {
    dir.write("in.txt", bytes);
    bind_name(stream, dir.file("in.txt"));
    open_read(stream);
    ASSERT_EQ(io_status, 0);
  }

  // `stream` writing a new file "out.txt".
  void open_output() {
    bind_name(stream, dir.file("out.txt"));
    open_write(stream);
    ASSERT_EQ(io_status, 0);
  }

  std::string output() const { return dir.read("out.txt"); }

  TempDir dir;
  TextStream stream{};
};

// The memory host in place of the platform's for the test's length.
class MemoryStreamFixture {
 protected:
  MemoryStreamFixture() {
    io_status = 0;
    memory.reset();
    use_host(memory);
  }
  ~MemoryStreamFixture() { use_platform_host(); }

  // `stream` reading the memory file "in.txt" that holds `bytes`.
  void open_input(std::string_view bytes) {
    ASSERT_TRUE(memory.add_file("in.txt", bytes));
    bind_name(stream, "in.txt");
    open_read(stream);
    ASSERT_EQ(io_status, 0);
  }

  // `stream` writing a new memory file "out.txt".
  void open_output() {
    bind_name(stream, "out.txt");
    open_write(stream);
    ASSERT_EQ(io_status, 0);
  }

  // The sizes of the writes the host received.
  std::vector<std::size_t> write_sizes() const {
    std::vector<std::size_t> sizes;
    for (std::uint32_t n = 1; n <= memory.calls(); ++n) {
      if (memory.record(n).call == HostCall::write) sizes.push_back(memory.record(n).size);
    }
    return sizes;
  }

  static inline MemoryHost memory;
  TextStream stream{};
};

#endif
