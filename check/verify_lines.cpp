#include "check/verify_lines.h"

#include <algorithm>

#include "base/run_codes.h"
#include "check/check_texts.h"
#include "check/named_refusal.h"
#include "check/verify_texts.h"
#include "runtime/frame.h"

namespace {

namespace say = verify_text;

constexpr char line_feed = 10;
constexpr std::size_t block_size = 128;

// The most of a line shown, and how far before the difference it starts
// when the line is longer.
constexpr std::size_t shown_line_limit = 120;
constexpr std::size_t shown_before = 60;

// `count` bytes of `bytes` from `start`, both inside it. Not substr: the
// program's code stays clear of calls that may throw.
std::string_view piece(std::string_view bytes, std::size_t start, std::size_t count) {
  return {bytes.data() + start, count};
}

// Bytes between double quotes, as a user can read them: printable ASCII as
// it stands, a quote or a backslash with a backslash before it, CR, LF and
// tab as \r, \n and \t, any other byte as \xHH.
void put_escaped(CheckText& lines, std::string_view bytes) {
  lines.put('"');
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte == '"' || byte == '\\') {
      lines.put('\\');
      lines.put(c);
    } else if (byte == '\r') {
      lines.put("\\r");
    } else if (byte == '\n') {
      lines.put("\\n");
    } else if (byte == '\t') {
      lines.put("\\t");
    } else if (byte >= 32 && byte <= 126) {
      lines.put(c);
    } else {
      lines.put("\\x");
      lines.put_hex_byte(byte);
    }
  }
  lines.put('"');
}

// The line of `bytes` that holds `offset` (or begins there), its line end
// included, cut around the offset where it is long.
void put_line_at(CheckText& lines, std::string_view bytes, std::size_t offset) {
  std::size_t start = offset;
  while (start > 0 && bytes[start - 1] != line_feed) --start;
  std::size_t end = offset;
  while (end < bytes.size() && bytes[end] != line_feed) ++end;
  if (end < bytes.size()) ++end;
  const bool cut_front = offset - start > shown_before && end - start > shown_line_limit;
  if (cut_front) start = offset - shown_before;
  const bool cut_back = end - start > shown_line_limit;
  if (cut_back) end = start + shown_line_limit;
  if (cut_front) lines.put(say::cut_line);
  put_escaped(lines, piece(bytes, start, end - start));
  if (cut_back) lines.put(say::cut_line);
}

void put_note(CheckText& lines, std::string_view result, VerifyNote note,
              const VerifyComparison& comparison, std::size_t report_size) {
  lines.put(result);
  lines.put(": ");
  lines.put(check_text::note);
  const auto added = static_cast<std::int64_t>(comparison.added);
  switch (note) {
    case VerifyNote::line_ends_lf:
      lines.put(say::line_ends_lf);
      break;
    case VerifyNote::line_ends_cr_cr_lf:
      lines.put(say::line_ends_cr_cr_lf);
      break;
    case VerifyNote::byte_26_added:
      lines.put(say::byte_26);
      break;
    case VerifyNote::zero_bytes_added:
      lines.put_count(added, say::zero_byte, say::zero_bytes);
      break;
    case VerifyNote::cut_at_block:
      lines.put(say::cut_1);
      lines.put_count(added, say::whole_block, say::whole_blocks);
      lines.put(say::cut_2);
      lines.put_number(static_cast<std::int64_t>(report_size));
      lines.put(say::cut_3);
      break;
    case VerifyNote::longer:
      lines.put(say::longer_1);
      lines.put_count(added, say::longer_byte, say::longer_bytes);
      lines.put(say::longer_2);
      break;
  }
  lines.put('\n');
}

// Why a file cannot be opened, by its code.
std::string_view open_reason(std::uint16_t code) {
  switch (code) {
    case code_file_not_found:
      return check_text::no_file;
    case code_path_not_found:
      return check_text::no_folder;
    case code_access_denied:
      return check_text::access_denied;
    case code_too_many_open_files:
      return check_text::too_many_files;
    default:
      return check_text::open_refused;
  }
}

bool code_says_enough(std::uint16_t code) {
  return code == code_file_not_found || code == code_path_not_found || code == code_access_denied ||
         code == code_too_many_open_files;
}

}  // namespace

void put_same(CheckText& lines, std::string_view result, std::string_view input, int run_status,
              std::size_t report_size) {
  lines.put(result);
  lines.put(": ");
  lines.put(say::report_of);
  lines.put(input);
  if (run_status != 0) {
    lines.put(say::stopped_1);
    lines.put_number(run_status);
    lines.put(say::stopped_at);
    lines.put_address(error_address);
    if (report_size == 0) {
      lines.put(say::stopped_none);
    } else {
      lines.put(say::stopped_blocks_1);
      lines.put_count(static_cast<std::int64_t>(report_size / block_size), say::whole_block,
                      say::whole_blocks);
      lines.put(say::stopped_blocks_2);
    }
  }
  lines.put('\n');
}

void put_different(CheckText& lines, std::string_view result, std::string_view input,
                   std::string_view report, const ArchivedBytes& archived,
                   const VerifyComparison& comparison) {
  const std::string_view kept = archived.view();
  const auto offset = static_cast<std::size_t>(comparison.offset);
  lines.put(result);
  lines.put(':');
  lines.put_position(comparison.at);
  lines.put(": ");
  lines.put(say::not_report_of);
  lines.put(input);
  if (offset < archived.size) {
    lines.put(say::file_has);
    put_escaped(lines, piece(kept, offset, 1));
  } else {
    lines.put(say::file_ends);
  }
  if (offset < report.size()) {
    lines.put(say::report_writes);
    put_escaped(lines, piece(report, offset, 1));
  } else {
    lines.put(say::report_ended);
  }
  lines.put(say::file_line);
  put_line_at(lines, kept, std::min(offset, kept.size()));
  // Where the report has ended its line is the one already quoted.
  if (offset < report.size()) {
    lines.put(say::report_line);
    put_line_at(lines, report, offset);
  }
  lines.put('\n');
  for (std::size_t n = 0; n < comparison.note_count; ++n) {
    put_note(lines, result, comparison.notes[n], comparison, report.size());
  }
}

void put_unreadable(CheckText& lines, std::string_view path, const Unreadable& what) {
  if (is_refused_kind(what.kind)) {
    put_named_refusal(lines, path, what.kind, say::command);
    lines.put('\n');
    return;
  }
  lines.put(path);
  lines.put(": ");
  lines.put(what.is_result ? say::result_unreadable : say::input_unreadable);
  if (what.kind == NamedPathKind::folder) {
    lines.put(what.is_result ? say::result_is_folder : check_text::folder_in_place);
  } else if (what.in_reading) {
    lines.put(check_text::read_refused);
  } else {
    lines.put(open_reason(what.code));
    if (what.code == code_file_not_found && what.matched_any_case) lines.put(check_text::any_case);
  }
  if (what.in_reading || (what.kind != NamedPathKind::folder && !code_says_enough(what.code))) {
    lines.put(say::error_code_1);
    lines.put_number(what.code);
    lines.put(say::error_code_2);
  }
  if (!what.is_result) {
    lines.put(say::nothing_to_hold);
    lines.put(what.other);
    lines.put(say::against);
  }
  lines.put('\n');
}
