// The phrases of `matrix_report --check`, plain ASCII, joined by the
// diagnosis into lines of the form "file:line:column: message", and the
// check's command line. In a form, each "{}" stands for a part that the
// diagnosis puts in (CheckText::put_form).
#ifndef MATRIX_REPORT_CHECK_CHECK_TEXTS_H
#define MATRIX_REPORT_CHECK_CHECK_TEXTS_H

#include <string_view>

namespace check_text {

// ---- The command line ------------------------------------------------------
constexpr std::string_view option = "--check";
constexpr std::string_view options_end = "--";
// A malformed command line: one line on standard error, the head, the
// argument quoted and what is wrong with it (or empty_name), then the usage.
constexpr std::string_view usage_error_head = "matrix_report: ";
constexpr std::string_view option_glued = " is not an option";
constexpr std::string_view option_with_value =
    ": --check takes no value; the names of the files to check follow it after a blank";
constexpr std::string_view unknown_option =
    " is not an option of --check (a name that begins with \"-\" goes after \"--\")";
constexpr std::string_view empty_name = "an empty name follows --check";
constexpr std::string_view usage_tail = "; usage: matrix_report --check [--] [NAME]...";

// ---- The end of every stop line -----------------------------------------
// The code and the address; then what the report was doing.
constexpr std::string_view stops = "; the report stops here with run-time error {} at {}, ";
constexpr std::string_view stops_elsewhere = "the report stops with run-time error {} at {}, ";

// ---- What the report was doing (after ", ") ------------------------------
constexpr std::string_view opening_input = "opening the input file";
constexpr std::string_view reading_header = "reading the header";
constexpr std::string_view reading_matrix = "reading the matrix";
constexpr std::string_view reading_the_vector = "reading the vector";
constexpr std::string_view reading_rows = "reading the header (the number of rows)";
constexpr std::string_view reading_cols = "reading the header (the number of columns)";
constexpr std::string_view reading_value = "reading a matrix value (row {}, column {})";
constexpr std::string_view reading_vector = "reading the vector (value {})";
constexpr std::string_view adding_row = "adding up row {} (column {})";
constexpr std::string_view adding_total = "adding the sum of row {} to the total";
constexpr std::string_view writing = "writing the report";

// ---- The input file cannot be opened -------------------------------------
constexpr std::string_view no_file = "there is no such file";
constexpr std::string_view any_case = " (its name is matched in any case)";
constexpr std::string_view no_folder = "the folder or drive it should be in does not exist";
constexpr std::string_view folder_in_place = "this is a folder, where the input file should be";
constexpr std::string_view access_denied = "reading this file is not allowed";
constexpr std::string_view too_many_files = "too many files are open";
constexpr std::string_view open_refused = "the system refuses to open this file";

// ---- Reading ---------------------------------------------------------------
constexpr std::string_view read_refused = "reading the file fails here";
constexpr std::string_view device_fault = " (a device fault)";

// A file that begins with a mark of its encoding, then the quoted token.
constexpr std::string_view byte_order_mark =
    "the file starts with a byte-order mark (the bytes EF BB BF, which some editors write "
    "first), which the report reads as part of the first number, {}; save the file without "
    "the mark";
// The mark's bytes in hexadecimal, then the token quoted.
constexpr std::string_view utf16 =
    "the file is in UTF-16 (it starts with the bytes {}), and the report reads one byte per "
    "character, so its first number reads as {}; save the file as plain ASCII text";

// A refused token: "<quoted token>" and then one of these.
constexpr std::string_view cut_first =
    " is not a number; it is the first {} bytes of a longer token, and the report reads no "
    "more than that as one number";
constexpr std::string_view cut_rest =
    " is not a number; it is what is left of a token of more than {} bytes that begins at {}, "
    "which the report reads in pieces of that size";
// After the piece's own fault, where it has one: the cut as well.
constexpr std::string_view cut_rest_also =
    "; it is also what is left of a token of more than {} bytes that begins at {}, which the "
    "report reads in pieces of that size";
// After either cut.
constexpr std::string_view cut_shorten = "; write the number in at most {} bytes";

constexpr std::string_view not_a_number = " is not a number";
constexpr std::string_view not_a_whole_number = " is not a whole number";
constexpr std::string_view decimal_comma = " (a decimal point is \".\")";
constexpr std::string_view separator =
    " (values are separated by blanks, such as spaces or line ends, not by \"{}\")";
// What the bytes are, the bytes in hexadecimal, what to do.
constexpr std::string_view named_bytes =
    ": it holds {} (the bytes {}), where the report reads plain ASCII; {}";
// The byte in hexadecimal.
constexpr std::string_view not_ascii =
    ": its byte {} is not plain ASCII; a number is written with digits, \"+\", \"-\", \".\" and "
    "\"E\" or "
    "\"e\" alone";
constexpr std::string_view not_whole =
    ", as the header's two values (the numbers of rows and columns) must be";
constexpr std::string_view integer_range = " from -2147483648 to 2147483647";
// The largest number, then the number of digits that always fit.
constexpr std::string_view too_many_digits =
    ": the report reads all the digits of a number, before and after the point, as one "
    "whole number, which must stay below about {} ({} digits always fit); round it to fewer "
    "digits";
// The largest number.
constexpr std::string_view real_range =
    ": its value lies beyond the report's numbers, whose largest is about {}";
// The power, then the least and the greatest power of the scaling.
constexpr std::string_view scale =
    ": its point and exponent together scale its digits by 10 to the power {}, and the report "
    "scales them by no less than {} and no more than {}; use fewer digits after the point or "
    "another exponent";
// The least and the greatest exponent.
constexpr std::string_view exponent =
    ": the exponent after \"E\" must be a whole number from {} to {}";
// The number, then the rest of the token, both quoted.
constexpr std::string_view stops_early = ": {} is followed by {}";
// A notation from elsewhere where the number stops, then what to write.
constexpr std::string_view other_exponent = "; the power of ten is written after \"E\" or \"e\"";
constexpr std::string_view other_hex_whole = "; a hexadecimal number is written after \"$\"";
constexpr std::string_view other_hex_real =
    "; a value of the matrix or the vector is written in decimal digits";
constexpr std::string_view fraction = "; a fraction is written as its decimal value";
constexpr std::string_view doubled_point = "; a number holds one \".\"";
// The replacement, quoted.
constexpr std::string_view write_instead = ": write {} instead";
constexpr std::string_view second_point =
    "; a number holds one \".\" at most, so the second one ends it";
constexpr std::string_view sign_alone = ": a sign needs digits after it";
constexpr std::string_view dollar_alone = ": a \"$\" needs hexadecimal digits after it";
constexpr std::string_view bad_start_real =
    ": a number begins with a digit or \".\", after an optional sign";
constexpr std::string_view bad_start_whole =
    ": a whole number begins with a digit or \"$\", after an optional sign";

// ---- Overflows ---------------------------------------------------------------
// The row, its column, the value, the sum so far, the largest number.
constexpr std::string_view row_sum =
    "the sum of row {} overflows when its value in column {}, {}, is added to the sum so far, "
    "{} (the largest number the report holds is about {})";
// The row, its sum, the total so far, the largest number.
constexpr std::string_view total =
    "the total of the even rows overflows when the sum of row {}, {}, is added to the total so "
    "far, {} (the largest number the report holds is about {})";

// ---- The report ends with status 0 --------------------------------------------
// The value declared and " rows" or " columns"; then what it was kept as,
// where that differs.
constexpr std::string_view too_large_1 = "the header declares {}{}";
constexpr std::string_view too_large_rows = " rows";
constexpr std::string_view too_large_cols = " columns";
constexpr std::string_view kept_as = " (kept as {})";
// The size limit, twice, and the report's own line for a matrix too large
// (report_text::too_large); then status_0.
constexpr std::string_view too_large_2 =
    "; the report takes at most {} rows and {} columns, so it writes only the line \"{}\" and "
    "reads no further";
// The rows and the columns.
constexpr std::string_view completes = "the report completes: a {} by {} matrix, ";
constexpr std::string_view completes_no_matrix =
    "the report completes: no matrix (the header gives {} rows and {} columns), ";
constexpr std::string_view matrix_value = " matrix value";
constexpr std::string_view matrix_values = " matrix values";
constexpr std::string_view and_ = " and ";
constexpr std::string_view vector_value = " vector value";
constexpr std::string_view vector_values = " vector values";
constexpr std::string_view read = " read";
constexpr std::string_view past_end_last_one =
    "; the last of them lies past the end of the data and reads as 0";
constexpr std::string_view past_end_last =
    "; the last {} of them lie past the end of the data and read as 0";
constexpr std::string_view past_end_header =
    "; the header's two values lie past the end of the data and read as 0";
constexpr std::string_view past_end_cols =
    "; the header's number of columns lies past the end of the data and reads as 0";
constexpr std::string_view none_replaced = "; no column would be replaced";
constexpr std::string_view one_replaced = "; 1 column would be replaced by the vector";
constexpr std::string_view some_replaced = "; {} columns would be replaced by the vector";
constexpr std::string_view status_0 = "; status 0";

// ---- Notes ----------------------------------------------------------------------
// What begins a note, after the file's place: the verify's notes too.
constexpr std::string_view note = "note: ";
// The byte that ends the data; or the end of the file.
constexpr std::string_view data_end_byte =
    "the data end here, at a byte {} (Ctrl-Z), which ends them for good";
constexpr std::string_view data_end_file = "the data end here, at the end of the file";
constexpr std::string_view data_end_one = "; the one value the report reads from here on is 0";
constexpr std::string_view data_end_many = "; the {} values the report reads from here on are 0";
constexpr std::string_view empty_file = "the file is empty";
constexpr std::string_view blank_file = "the file holds only blanks and line ends";
constexpr std::string_view no_data =
    ", so the report reads its header as 0 rows and 0 columns and reports on no matrix at "
    "all; an input begins with its numbers of rows and columns";
constexpr std::string_view after_vector_one =
    "1 more value follows from here, which the report does not read";
constexpr std::string_view after_vector_many =
    "{} more values follow from here, which the report does not read";
// The rows and the columns; with a size below zero, which no matrix has,
// the second form.
constexpr std::string_view after_vector_header = "; a {} by {} header takes ";
constexpr std::string_view after_vector_header_of = "; a header of {} rows and {} columns takes ";
constexpr std::string_view after_vector_wrong =
    ", so if the values left belong to the matrix or the vector, the header's numbers of "
    "rows and columns are wrong";
// The rows; then the count of the vector's values.
constexpr std::string_view no_size_rows =
    "a header of {} rows gives the matrix no row: the report reads no matrix value, only the ";
constexpr std::string_view no_size_vector = " of the vector, and sums and shows no row";
// The rows and the columns, or the columns alone.
constexpr std::string_view no_size_rows_and_cols =
    "a header of {} rows and {} columns gives the matrix no column: the report reads no matrix "
    "value and no vector value after the header";
constexpr std::string_view no_size_cols =
    "a header of {} columns gives the matrix no column: the report reads no matrix value and "
    "no vector value after the header";
constexpr std::string_view value = " value";
constexpr std::string_view values = " values";
constexpr std::string_view lone_cr =
    "this line ends with a CR byte alone, without an LF, which the report reads as a blank; "
    "lines are counted here by their LF bytes, so what follows still counts as this line";
constexpr std::string_view utf16_line_end =
    "this line ends with a line end of UTF-16 (the bytes CR and LF, each beside a zero byte), "
    "which the report reads as blanks; saved as plain ASCII text, the file has none of the "
    "zero bytes";
// The limit.
constexpr std::string_view cut_note =
    "this token is longer than {} bytes; the report reads it in pieces of that size, each as a "
    "value of its own";
// The value read and the value kept.
constexpr std::string_view kept_note =
    "the header's {} is kept as {} (the report keeps the low 8 bits of each size)";

}  // namespace check_text

#endif
