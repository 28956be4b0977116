// Cutting the input into tokens, and reading integers from them.
#ifndef MATRIX_REPORT_TEXTIO_TOKEN_READ_H
#define MATRIX_REPORT_TEXTIO_TOKEN_READ_H

#include <cstddef>
#include <cstdint>

#include "real6/input_syntax.h"
#include "textio/text_stream.h"

// read_token yields the token's size (0 for none) in `token`, which must
// hold `limit` bytes. read_integer reads tokens of at most
// integer_token_limit bytes, read_real of at most real_token_limit
// (real6/input_syntax.h); a longer token is read in pieces of that size.
std::size_t read_token(TextStream& s, char* token, std::size_t limit);
std::int32_t read_integer(TextStream& s);

// Shown every token read_token gathers (size 0 for none), before
// read_integer or read_real converts it, when set; null in a report, so
// that reading costs one test per token. matrix_report --check sets it to
// learn where each token lies in the file.
using TokenWatch = void (*)(const TextStream& s, const char* token, std::size_t size);
extern TokenWatch token_watch;

#endif
