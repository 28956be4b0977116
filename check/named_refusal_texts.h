// The words of a named path that is not opened (check/named_refusal.h).
#ifndef MATRIX_REPORT_CHECK_NAMED_REFUSAL_TEXTS_H
#define MATRIX_REPORT_CHECK_NAMED_REFUSAL_TEXTS_H

#include <string_view>

namespace named_refusal_text {

constexpr std::string_view fifo =
    "this is a pipe (a fifo), not a file, and is not read: it would wait for a writer, and "
    "what it gives can be read only once";
constexpr std::string_view character_device =
    "this is a device, not a file, and is not read: a device may give bytes without end";
constexpr std::string_view socket = "this is a socket, not a file, and is not read";
constexpr std::string_view save_1 = "; save what it gives to a file and ";
constexpr std::string_view save_2 = " that file";

constexpr std::string_view name_1 = "this name is ";
constexpr std::string_view part_1 = "a part of this name is ";
constexpr std::string_view long_2 = " bytes long, and the system takes ";
constexpr std::string_view name_3 = "names of at most ";
constexpr std::string_view part_3 = "parts of a name of at most ";
constexpr std::string_view long_4 = " bytes; it is not opened";

}  // namespace named_refusal_text

#endif
