// Questions about the reads the report made of one input, as check_record
// holds them: which value of the report each read was, and which reads
// are pieces of one token that the reader's limit cut.
#ifndef MATRIX_REPORT_CHECK_CHECK_READS_H
#define MATRIX_REPORT_CHECK_CHECK_READS_H

#include <cstddef>
#include <cstdint>

#include "check/check_record.h"

// An index past every read: "no such read".
constexpr std::size_t no_read = most_token_reads;
// The header's two reads come first.
constexpr std::size_t header_reads = 2;

const TokenRead& read_at(std::size_t n);

// The limit of the reader that made read n (integer or real).
std::size_t token_limit_of(std::size_t n);

// Read n begins where read n - 1 ended: both are pieces of one token.
bool continues_token(std::size_t n);

// Read n is the first part of a token that the reader's limit cut, as far
// as the bytes read tell.
bool cut_after(std::size_t n);

// The value header read n gave, as the report kept it; 0 for a read that
// found no data.
std::int32_t header_value(std::size_t n);

// The matrix as the header left it: its columns and values, none for a
// size of 0 or below.
std::int64_t matrix_cols();
std::int64_t matrix_values();

// The read of grid[row, col], or no_read.
std::size_t read_of_element(std::int64_t row, std::int64_t col);

// Reads that found no data (the end of the file, or a byte 26).
std::size_t empty_reads();

#endif
