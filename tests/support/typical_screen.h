// What the typical run (the example input, the golden run "typical") shows
// on a screen of 80 columns, row by row down to its last line: the terminal
// tests and the Windows console tests hold their panes against the same rows.
#ifndef MATRIX_REPORT_TESTS_SUPPORT_TYPICAL_SCREEN_H
#define MATRIX_REPORT_TESTS_SUPPORT_TYPICAL_SCREEN_H

#include <string>
#include <vector>

inline std::vector<std::string> typical_screen_rows() {
  const std::string dashes(56, '-');
  return {
      dashes,
      "Summa 4etnix strok s polo*it elementami= 3.0E+00",
      dashes,
      "",
      "",
      dashes,
      "Nomera zamenennix stolbtsov:",
      "2,",
      dashes,
      "",
      "",
      dashes,
      "",
      "             Matritsa ne transponiryetsa!",
      "",
      "   Matritsa, polu4ennaya posle zameni stolbtsov:",
      "",
      "",
      "  -1.0000000000E+00   9.0000000000E+00",
      "   3.0000000000E+00   8.0000000000E+00",
      "  -5.0000000000E+00   0.0000000000E+00",
      "",
      dashes,
  };
}

#endif
