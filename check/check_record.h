// What the check learns while the report runs on one input: what it was
// asked to read, the name the report looked for it under, its bytes as
// they come, and every token the report reads from it, in order. The check
// host and the token watch fill it; the diagnosis reads it once the run
// has ended.
#ifndef MATRIX_REPORT_CHECK_CHECK_RECORD_H
#define MATRIX_REPORT_CHECK_CHECK_RECORD_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check/check_input.h"
#include "check/check_target.h"
#include "host/host.h"
#include "real6/input_syntax.h"
#include "textio/text_stream.h"

// The most reads a report makes: the header, 10 by 10 values, the vector.
constexpr std::size_t most_token_reads = 2 + 10 * 10 + 10;

// One read of the input. An empty one found the data ended: its start is
// where they end (a byte 26, or the end of the file).
struct TokenRead {
  std::uint64_t start;
  InputPosition at;
  std::uint8_t size;
  char bytes[real_token_limit];  // the longest token read
  std::string_view text() const { return {bytes, size}; }
  std::uint64_t end() const { return start + size; }
};

struct CheckRecord {
  CheckTarget target;
  // The name last handed to open_read (the working folder's input only),
  // and the handle the input was opened with.
  char input_name[stream_name_limit + 1];
  std::uint8_t input_name_size;
  HostHandle input_handle;
  InputTally input;
  TokenRead reads[most_token_reads];
  std::size_t read_count;
};

extern CheckRecord check_record;

// Sets the record up for a run on `target`, with nothing learnt yet.
void clear_check_record(const CheckTarget& target);

// The token watch of the check (textio/text_stream.h): notes where the
// token lies. A read that gathered nothing while a code is stored (one
// stored before it, or its own refused read) is not noted: the run ends at
// its statement's check with that code.
void note_token(const TextStream& s, const char* token, std::size_t size);

#endif
