// A text stream over a file in a fresh folder, with io_status cleared.
#ifndef MATRIX_REPORT_TESTS_TEXTIO_STREAM_FIXTURE_H
#define MATRIX_REPORT_TESTS_TEXTIO_STREAM_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "runtime/host_calls.h"
#include "tests/support/temp_dir.h"
#include "textio/text_stream.h"

class StreamFixture {
 protected:
  StreamFixture() { io_status = 0; }
  ~StreamFixture() { host_calls = host_calls_default; }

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

#endif
