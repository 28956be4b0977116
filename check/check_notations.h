// Notations from elsewhere that the report does not read, named from the
// bytes at which its reader refused a token ("1.0d0", "0x10", "1/2",
// "1..5"), with what to write in their place. A replacement is offered
// only when the report's own reader takes it.
#ifndef MATRIX_REPORT_CHECK_CHECK_NOTATIONS_H
#define MATRIX_REPORT_CHECK_CHECK_NOTATIONS_H

#include <cstddef>
#include <string_view>

// After the words of a number that stops at byte `at` of `token`: "; "
// and what to write instead, or nothing for no notation known there.
// `whole` for a header token.
void put_notation_advice(std::string_view token, std::size_t at, bool whole);

#endif
