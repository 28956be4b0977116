// What the diagnosis says of a token the report refused as a number: the
// words that follow the file's name and the token's position on the first
// line, up to where the report was reading.
#ifndef MATRIX_REPORT_CHECK_CHECK_REFUSAL_H
#define MATRIX_REPORT_CHECK_CHECK_REFUSAL_H

#include <cstddef>

// Read n is the token refused. Sets the verdict's finding (and its token
// fault) to what the words say.
void put_refusal(std::size_t n);

#endif
