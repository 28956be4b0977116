#include "check/check_notes.h"

#include <optional>

#include "check/check_lines.h"
#include "check/check_reads.h"
#include "check/check_texts.h"
#include "real6/input_syntax.h"
#include "report/program_state.h"
#include "runtime/frame.h"

namespace {

namespace say = check_text;

// ---- What the header did ----------------------------------------------------

// Every header value kept as another.
void put_kept_header_values() {
  if (check_verdict.finding == CheckFinding::too_large) return;
  for (std::size_t n = 0; n < header_reads && n < check_record.read_count; ++n) {
    const std::int32_t value = header_value(n);
    const std::int8_t kept = kept_header_value(value);
    if (value == kept) continue;
    begin_note(CheckNoteKind::header_kept, read_at(n).at);
    diagnosis.put_form(say::kept_note, {value, kept});
  }
}

// A size of zero or below that the header gave (not one that the end of
// the data gave): what the report then reads.
void put_no_size(bool header_passed) {
  if (!header_passed || check_record.read_count < header_reads || rows > matrix_size_limit ||
      cols > matrix_size_limit || (rows > 0 && cols > 0)) {
    return;
  }
  if (read_at(0).size == 0 || read_at(1).size == 0) return;
  const bool no_rows = rows <= 0;
  begin_note(CheckNoteKind::no_size, read_at(no_rows ? 0 : 1).at);
  if (cols > 0) {
    diagnosis.put_form(say::no_size_rows, {rows});
    diagnosis.put_count(cols, say::value, say::values);
    diagnosis.put(say::no_size_vector);
  } else if (no_rows) {
    diagnosis.put_form(say::no_size_rows_and_cols, {rows, cols});
  } else {
    diagnosis.put_form(say::no_size_cols, {cols});
  }
}

// ---- How the tokens were read -------------------------------------------------

// Every token cut in pieces but one that the first line blames on its cut.
void put_cut_tokens(std::size_t named_read) {
  for (std::size_t n = 0; n < check_record.read_count; ++n) {
    if (continues_token(n) || !cut_after(n)) continue;
    std::size_t last_piece = n;
    while (continues_token(last_piece + 1)) ++last_piece;
    if (check_verdict.finding == CheckFinding::cut_token && named_read >= n &&
        named_read <= last_piece) {
      continue;
    }
    begin_note(CheckNoteKind::cut_token, read_at(n).at);
    diagnosis.put_form(say::cut_note, {token_limit_of(n)});
  }
}

// Where the data end, when reads went past them; for a file with no
// value at all, that it has none.
void put_data_end() {
  for (std::size_t n = 0; n < check_record.read_count; ++n) {
    const TokenRead& read = read_at(n);
    if (read.size != 0) continue;
    const std::optional<std::uint8_t> byte = check_record.input.byte_at(read.start);
    const bool by_end_of_data_byte = byte && *byte == end_of_data_byte;
    if (n == 0 && !by_end_of_data_byte) {
      begin_note(CheckNoteKind::empty_file, {1, 1});
      diagnosis.put(read.start == 0 ? say::empty_file : say::blank_file);
      diagnosis.put(say::no_data);
      return;
    }
    begin_note(CheckNoteKind::data_end, read.at);
    if (by_end_of_data_byte) {
      diagnosis.put_form(say::data_end_byte, {end_of_data_byte});
    } else {
      diagnosis.put(say::data_end_file);
    }
    const std::size_t left = check_record.read_count - n;
    if (left == 1) {
      diagnosis.put(say::data_end_one);
    } else {
      diagnosis.put_form(say::data_end_many, {left});
    }
    return;
  }
}

// ---- What the report does not read ----------------------------------------------

// The tokens after the report's last read, to the end of the data: how
// many, and where the first begins.
struct Unread {
  std::uint64_t count;
  InputPosition first;
  bool in_token;
  bool ended;  // by the byte that ends the data
};

// One byte of the input at `offset`, which the tally has just been given.
void scan_byte(Unread& unread, std::uint8_t byte, std::uint64_t offset) {
  if (byte == end_of_data_byte) {
    unread.ended = true;
  } else if (ends_token(byte)) {
    unread.in_token = false;
  } else if (!unread.in_token) {
    unread.in_token = true;
    if (unread.count++ == 0) unread.first = check_record.input.position_of(offset);
  }
}

// The bytes the reader had already taken lie in the tally's window (a
// buffer at most, and a byte looked past); the rest of the file is read
// now, block by block, each byte given to the tally before it is looked
// at, so that the first token's place is known.
Unread unread_after(Host& wrapped, std::uint64_t from) {
  Unread unread{0, {0, 0}, false, false};
  InputTally& input = check_record.input;
  for (std::uint64_t at = from; at < input.seen() && !unread.ended; ++at) {
    scan_byte(unread, input.byte_at(at).value_or(0), at);
  }
  std::uint8_t block[stream_buffer_size];
  while (!unread.ended && check_record.input_handle != no_host_handle) {
    std::size_t got = 0;
    if (wrapped.read(check_record.input_handle, block, sizeof block, got) != 0 || got == 0) break;
    for (std::size_t i = 0; i < got && !unread.ended; ++i) {
      input.feed(block + i, 1);
      scan_byte(unread, block[i], input.seen() - 1);
    }
  }
  return unread;
}

// What follows the last read of a report that completes and reads no
// further than its data: nothing to say of the others. A device (a
// terminal, a pipe) is read no further than the report reads it, since it
// may never end.
Unread unread_values(Host& wrapped) {
  const std::size_t count = check_record.read_count;
  if (check_verdict.finding != CheckFinding::completes || empty_reads() > 0 || count == 0 ||
      check_record.input_handle == no_host_handle || wrapped.is_device(check_record.input_handle)) {
    return Unread{0, {0, 0}, false, false};
  }
  return unread_after(wrapped, read_at(count - 1).end());
}

void put_values_after(const Unread& unread) {
  if (unread.count == 0) return;
  begin_note(CheckNoteKind::values_after, unread.first);
  if (unread.count == 1) {
    diagnosis.put(say::after_vector_one);
  } else {
    diagnosis.put_form(say::after_vector_many, {unread.count});
  }
  // A size below zero is no matrix's.
  diagnosis.put_form(rows < 0 || cols < 0 ? say::after_vector_header_of : say::after_vector_header,
                     {rows, cols});
  diagnosis.put_count(matrix_values(), say::matrix_value, say::matrix_values);
  diagnosis.put(say::and_);
  diagnosis.put_count(matrix_cols(), say::vector_value, say::vector_values);
  diagnosis.put(say::after_vector_wrong);
}

// ---- How the lines were counted -------------------------------------------------

void put_lone_carriage_return() {
  const std::optional<InputPosition> at = check_record.input.first_lone_carriage_return();
  if (!at) return;
  begin_note(CheckNoteKind::lone_carriage_return, *at);
  // In UTF-16 the CR's next byte is a zero byte, and the LF after it still
  // ends the line.
  diagnosis.put(check_verdict.finding == CheckFinding::utf16 ? say::utf16_line_end : say::lone_cr);
}

}  // namespace

void look_past_last_token(Host& wrapped) {
  const std::size_t count = check_record.read_count;
  if (count == 0 || check_record.input_handle == no_host_handle) return;
  const TokenRead& last = read_at(count - 1);
  if (last.size != token_limit_of(count - 1) || last.end() != check_record.input.seen()) return;
  std::uint8_t next = 0;
  std::size_t got = 0;
  if (wrapped.read(check_record.input_handle, &next, 1, got) == 0 && got == 1) {
    check_record.input.feed(&next, 1);
  }
}

void put_notes(Host& wrapped, std::size_t named_read, bool header_passed) {
  // The rest of the input is read first: it may hold the first lone CR.
  const Unread unread = unread_values(wrapped);
  put_lone_carriage_return();
  put_kept_header_values();
  put_no_size(header_passed);
  put_cut_tokens(named_read);
  put_data_end();
  put_values_after(unread);
}
