// The report of the one-by-one input "1 1 / 5 / 6" (any line ends), line
// by line as the report writes it: 18 lines, 618 bytes with CR LF; line 15
// begins at byte 489. Tests build archived result files from it.
#ifndef MATRIX_REPORT_TESTS_SUPPORT_ONE_BY_ONE_REPORT_H
#define MATRIX_REPORT_TESTS_SUPPORT_ONE_BY_ONE_REPORT_H

#include <string>
#include <vector>

// The lines, without their ends.
std::vector<std::string> one_by_one_report_lines();

// `lines`, each followed by `end`.
std::string joined(const std::vector<std::string>& lines, const std::string& end);

#endif
