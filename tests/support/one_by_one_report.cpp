/*
 * Spells out the expected report as fixed lines and joins lines with a chosen end, so one list
 * serves every style of line end.
 */
#include "tests/support/one_by_one_report.h"

std::vector<std::string> one_by_one_report_lines() {
  const std::string dashes(56, '-');
  return {
      dashes,
      "Summa 4etnix strok s polo*it elementami= 0.0E+00",
      dashes,
      std::string(19, ' '),
      std::string(19, ' '),
      dashes,
      "Nomera zamenennix stolbtsov:",
      std::string(6, ' '),
      std::string(14, ' ') + "Stolbtsi ne zamenautsa!",
      std::string(8, ' '),
      dashes,
      std::string(8, ' '),
      std::string(8, ' '),
      dashes,
      std::string(10, ' ') + "Transponirovannaya matritsa:",
      " 5.0000000000E+00  ",
      std::string(8, ' '),
      dashes,
  };
}

// The last line gets `end` too; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines, const std::string& end) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + end;
  return bytes;
}
