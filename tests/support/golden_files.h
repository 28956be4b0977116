// The golden reports under tests/report/golden/<case>/: the input file, the
// result file, standard output without a terminal, and the exit status.
#ifndef MATRIX_REPORT_TESTS_SUPPORT_GOLDEN_FILES_H
#define MATRIX_REPORT_TESTS_SUPPORT_GOLDEN_FILES_H

#include <string>
#include <string_view>
#include <vector>

// The whole contents of a file; throws when it cannot be read.
std::string read_file(const std::string& path);

// The path of `file` in the golden folder `name`.
std::string golden_file(std::string_view name, std::string_view file);

struct GoldenReport {
  std::string input;   // ishodnii.txt
  std::string screen;  // what standard output receives with no terminal
  std::string result;  // rezultat.txt
  int status;
};

GoldenReport golden_report(std::string_view name);

// The names of all golden folders, in byte order.
std::vector<std::string> golden_cases();

// The case "all_ten_replaced": every column of a 10 by 10 matrix replaced,
// the matrix shown transposed; the longest report.
const GoldenReport& full_report();

#endif
