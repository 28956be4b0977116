// Tests whose real part may be missing here: a tool (tmux, strace,
// valgrind, the packaging tools), a permission (tracing, becoming an ordinary
// user) or a device. On a developer's machine such a test is skipped with its
// reason. In continuous integration (the environment variable CI is "true")
// everything is installed on purpose, so a missing part is a broken set-up:
// the test fails with the same reason rather than passing by not running.
#ifndef MATRIX_REPORT_TESTS_SUPPORT_REAL_PART_H
#define MATRIX_REPORT_TESTS_SUPPORT_REAL_PART_H

#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

// Whether a missing real part fails the test (CI=true) instead of skipping it.
inline bool real_parts_required() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string_view(ci) == "true";
}

// Ends the test (or its SetUp) for want of a real part; `reason` is any
// value that a message can show.
#define MISSING_REAL_PART(reason)                                     \
  do {                                                                \
    if (real_parts_required()) {                                      \
      GTEST_FAIL() << "missing real part, and CI=true: " << (reason); \
    } else {                                                          \
      GTEST_SKIP() << (reason);                                       \
    }                                                                 \
  } while (false)

#endif
