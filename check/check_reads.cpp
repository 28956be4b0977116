/*
 * Answers questions about the noted reads from check_record, run_facts and the report's rows and
 * cols, changing none of them. Reads are numbered in the order made, and two that touch, with no
 * byte between them, count as pieces of one token.
 */
#include "check/check_reads.h"

#include <optional>

#include "real6/input_syntax.h"
#include "report/program_state.h"
#include "runtime/frame.h"

const TokenRead& read_at(std::size_t n) { return check_record.reads[n]; }

std::size_t token_limit_of(std::size_t n) {
  return n < header_reads ? integer_token_limit : real_token_limit;
}

bool continues_token(std::size_t n) {
  if (n == 0 || n >= check_record.read_count) return false;
  const TokenRead& previous = read_at(n - 1);
  // An empty read may start just where the last token ended, so it must not pass for a piece.
  return read_at(n).size > 0 && previous.size > 0 && read_at(n).start == previous.end();
}

bool cut_after(std::size_t n) {
  if (continues_token(n + 1)) return true;
  if (read_at(n).size != token_limit_of(n)) return false;
  // Without a next read to tell, the following byte decides; if it is not available, no cut is
  // claimed.
  const std::optional<std::uint8_t> next = check_record.input.byte_at(read_at(n).end());
  return next && !ends_token(*next);
}

std::int32_t header_value(std::size_t n) { return run_facts.header_values[n]; }

std::int64_t matrix_cols() { return cols > 0 ? cols : 0; }

std::int64_t matrix_values() { return rows > 0 ? rows * matrix_cols() : 0; }

std::size_t read_of_element(std::int64_t row, std::int64_t col) {
  // Rows and columns count from 1: with 3 columns, [2, 1] is read 2 + 3 + 0 = 5.
  const std::int64_t n =
      static_cast<std::int64_t>(header_reads) + (row - 1) * matrix_cols() + col - 1;
  return n >= 0 && static_cast<std::size_t>(n) < check_record.read_count
             ? static_cast<std::size_t>(n)
             : no_read;
}

std::size_t empty_reads() {
  std::size_t count = 0;
  for (std::size_t n = 0; n < check_record.read_count; ++n) count += read_at(n).size == 0 ? 1 : 0;
  return count;
}
