/*
 * Keeps the single record of a check run: clear_check_record empties it first, then note_token
 * appends each token with its place in the input.
 */
#include "check/check_record.h"

#include <cstring>

CheckRecord check_record;

void clear_check_record(const CheckTarget& target) {
  check_record.target = target;
  check_record.input_name_size = 0;
  check_record.input_handle = no_host_handle;
  check_record.input.clear();
  // Old entries stay in reads; the zero count puts them out of use.
  check_record.read_count = 0;
}

void note_token(const TextStream& s, const char* token, std::size_t size) {
  if (size == 0 && io_status != 0) return;
  if (check_record.read_count == most_token_reads) return;
  // The bytes the stream holds but has not handed out lie after the token.
  const std::uint64_t end = check_record.input.seen() - (s.buffer_end - s.buffer_pos);
  TokenRead& read = check_record.reads[check_record.read_count++];
  // With 20 bytes seen, 5 still buffered and a 3-byte token, end is 15 and start 12.
  read.start = end - size;
  read.at = check_record.input.position_of(read.start);
  read.size = static_cast<std::uint8_t>(size);
  std::memcpy(read.bytes, token, size);
}
