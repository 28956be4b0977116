// read_integer and read_real over any bytes, as the input file would hold
// them.
//
// Input: byte 0 chooses the kind of each read (bit i mod 8 of it set: read
// number i is a real); byte 1 chooses how many bytes each host read hands
// over (1 to 128, as a pipe might); the rest is the file. The file is one
// of the memory host, so that no run makes a system call.
//
// Each read is held against tokens cut here by the token rules (whitespace
// is 0 to 32 but 26, byte 26 ends the data, at most 32 or 64 bytes a token)
// and the value that the token's own parser gives it: the same value, and
// io_status 0 or 106 as the token is valid or not. After a stored code,
// reads yield 0 without reading; at the end of the data they yield 0 for
// ever. Every value's text is well formed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "base/decimal_text.h"
#include "fuzz/fuzz_checks.h"
#include "host/host.h"
#include "real6/real6.h"
#include "real6/real6_text.h"
#include "tests/support/memory_host.h"
#include "textio/integer_text.h"
#include "textio/real_field.h"
#include "textio/text_stream.h"
#include "textio/token_read.h"

namespace {

// The readers' limits, as the token rules above give them.
static_assert(integer_token_limit == 32 && real_token_limit == 64);
constexpr std::uint8_t end_of_data = 26;

// ---- The file, in the memory host --------------------------------------

MemoryHost memory;

// ---- Tokens by the rules -----------------------------------------------

struct TokenCutter {
  std::string_view data;
  std::size_t pos = 0;

  std::uint8_t at(std::size_t i) const { return static_cast<std::uint8_t>(data[i]); }

  std::string_view next(std::size_t limit) {
    while (pos < data.size() && at(pos) <= 32 && at(pos) != end_of_data) ++pos;
    const std::size_t start = pos;
    while (pos < data.size() && at(pos) > 32 && pos - start < limit) ++pos;
    return data.substr(start, pos - start);
  }
};

// ---- Checks ------------------------------------------------------------

bool same_bytes(Real6 a, Real6 b) { return std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0; }

void check_integer_text(std::int32_t value) {
  const DecimalText text = decimal_text(value);
  const std::string_view digits = value < 0 ? text.view().substr(1) : text.view();
  fuzz_require(!digits.empty() && (digits[0] != '0' || digits.size() == 1),
               "integer text without leading zero", text.view());
  fuzz_require(std::all_of(digits.begin(), digits.end(), fuzz_is_digit), "integer text is digits",
               text.view());
  fuzz_require(parse_integer(text.view()) == value, "integer text reads back", text.view());
}

// One read of the chosen kind, held against the token cut by the rules.
void check_read(TextStream& s, bool real, std::string_view token) {
  if (real) {
    const Real6 value = read_real(s);
    Real6 expected{};
    std::uint16_t expected_status = 0;
    if (!token.empty()) {
      const std::optional<ParsedReal6> parsed = parse_real6(token);
      if (parsed && parsed->used == token.size()) {
        expected = parsed->value;
      } else {
        expected_status = code_invalid_number;
      }
    }
    fuzz_require(io_status == expected_status, "read_real's code", token);
    fuzz_require(same_bytes(value, expected), "read_real's value", token);
    check_real_text(value, token);
    check_real_round_trip(value);
  } else {
    const std::int32_t value = read_integer(s);
    std::int32_t expected = 0;
    std::uint16_t expected_status = 0;
    if (!token.empty()) {
      const std::optional<std::int32_t> parsed = parse_integer(token);
      if (parsed) {
        expected = *parsed;
      } else {
        expected_status = code_invalid_number;
      }
    }
    fuzz_require(io_status == expected_status, "read_integer's code", token);
    fuzz_require(value == expected, "read_integer's value", token);
    check_integer_text(value);
  }
}

// With a code stored, reads yield 0 and touch neither the file nor the buffer.
void check_reads_with_code_stored(TextStream& s, std::string_view token) {
  const std::uint32_t calls = memory.calls();
  const std::uint16_t pos = s.buffer_pos;
  const std::uint16_t end = s.buffer_end;
  fuzz_require(read_integer(s) == 0, "read_integer with a code stored yields 0", token);
  fuzz_require(real6_is_zero(read_real(s)), "read_real with a code stored yields 0", token);
  fuzz_require(io_status == code_invalid_number, "the stored code stays", token);
  fuzz_require(memory.calls() == calls && s.buffer_pos == pos && s.buffer_end == end,
               "nothing is read with a code stored", token);
}

// At the end of the data every read yields 0 and stores nothing.
void check_reads_after_end(TextStream& s) {
  for (int i = 0; i < 2; ++i) {
    fuzz_require(read_integer(s) == 0 && io_status == 0, "read_integer after the end");
    const Real6 value = read_real(s);
    fuzz_require(same_bytes(value, Real6{}) && io_status == 0, "read_real after the end");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::uint8_t kinds = size > 0 ? data[0] : 0;
  const std::size_t chunk = size > 1 ? 1 + data[1] % stream_buffer_size : stream_buffer_size;
  const std::size_t skip = std::min<std::size_t>(size, 2);
  const std::string_view file(reinterpret_cast<const char*>(data + skip), size - skip);
  if (file.size() > MemoryHost::file_capacity) return 0;
  TokenCutter cutter{file};

  memory.reset();
  memory.add_file("in.txt", file);
  memory.set_read_chunk(chunk);
  use_host(memory);
  io_status = 0;
  TextStream s{};
  bind_name(s, "in.txt");
  open_read(s);
  fuzz_require(io_status == 0, "the stream opens");

  for (std::size_t i = 0;; ++i) {
    const bool real = ((kinds >> (i % 8)) & 1) != 0;
    const std::string_view token = cutter.next(real ? real_token_limit : integer_token_limit);
    check_read(s, real, token);
    if (io_status != 0) {
      check_reads_with_code_stored(s, token);
      io_status = 0;  // go on with the next token
    }
    if (token.empty()) break;
  }
  check_reads_after_end(s);
  use_platform_host();
  return 0;
}
