// The shape of the --help text on every build: lines of at most 80
// columns with no control byte, each ended by the platform's line end, and
// one line for each of the statuses that users meet most (the run-time
// codes, and the check's 64 for a malformed command line), the code
// right-aligned in five columns and its meaning after two spaces.
#ifndef MATRIX_REPORT_TESTS_SUPPORT_USAGE_LINES_H
#define MATRIX_REPORT_TESTS_SUPPORT_USAGE_LINES_H

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

inline void expect_usage_lines(std::string_view text, std::string_view line_end) {
  ASSERT_TRUE(text.ends_with(line_end)) << text;
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find(line_end, at);
    lines.emplace_back(text.substr(at, end - at));
    at = end + line_end.size();
  }
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 80u) << line;
    for (const char byte : line) {
      EXPECT_GE(static_cast<unsigned char>(byte), 0x20) << "control byte in: " << line;
    }
  }
  for (const char* code :
       {"    2  ", "    3  ", "    5  ", "   64  ", "  101  ", "  106  ", "  205  ", "  255  "}) {
    int found = 0;
    for (const std::string& line : lines) {
      if (line.starts_with(code) && line.size() > 7 && line[7] != ' ') ++found;
    }
    EXPECT_EQ(found, 1) << "no one line for code \"" << code << "\" in\n" << text;
  }
}

#endif
