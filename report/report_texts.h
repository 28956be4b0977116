// The report's fixed texts and file names, byte for byte.
#ifndef MATRIX_REPORT_REPORT_REPORT_TEXTS_H
#define MATRIX_REPORT_REPORT_REPORT_TEXTS_H

#include <string_view>

namespace report_text {

// The doubled backslash is one character in the name, which run_matrix_report binds to its stream
// before either file is opened.
constexpr std::string_view input_name = "F:\\ishodnii.txt";
constexpr std::string_view result_name = "F:\\rezultat.txt";

// Goes to both outputs in place of the three sections; the run then still closes the result file
// and ends through halt_program(0).
constexpr std::string_view too_large = "Sliwkom bolwaja matritsa!!!!!";
constexpr std::string_view rule = "--------------------------------------------------------";
constexpr std::string_view sum_label = "Summa 4etnix strok s polo*it elementami=";
constexpr std::string_view replaced_label = "Nomera zamenennix stolbtsov:";
constexpr std::string_view none_replaced = "              Stolbtsi ne zamenautsa!";
constexpr std::string_view transposed = "          Transponirovannaya matritsa:";
constexpr std::string_view not_transposed = "             Matritsa ne transponiryetsa!";
constexpr std::string_view after_replacement = "   Matritsa, polu4ennaya posle zameni stolbtsov:";
// With element_width 17 an element takes at least 19 columns on the screen, so a row of four takes
// 76.
constexpr std::string_view element_gap = "  ";
constexpr char column_separator = ',';

// The number in each name is the count of blanks, so a changed length needs a new name.
constexpr std::string_view blank_6 = "      ";
constexpr std::string_view blank_7 = "       ";
constexpr std::string_view blank_8 = "        ";
constexpr std::string_view blank_9 = "         ";
constexpr std::string_view blank_19 = "                   ";

}  // namespace report_text

#endif
