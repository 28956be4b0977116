#include "check/verify_compare.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char line_feed = 10;
constexpr char carriage_return = 13;
constexpr char end_of_file_mark = 26;
constexpr std::uint64_t block_size = 128;

// The report with its line ends as an old conversion leaves them: LF
// alone, or CR CR LF. At most twice the report's size.
constexpr std::size_t converted_limit = 2 * ArchivedBytes::kept_limit;
char converted[converted_limit];

std::string_view convert_line_ends(std::string_view report, std::string_view line_end) {
  std::size_t size = 0;
  for (std::size_t i = 0; i < report.size() && size + line_end.size() <= converted_limit; ++i) {
    if (report[i] == carriage_return && i + 1 < report.size() && report[i + 1] == line_feed) {
      std::memcpy(converted + size, line_end.data(), line_end.size());
      size += line_end.size();
      ++i;
    } else {
      converted[size++] = report[i];
    }
  }
  return {converted, size};
}

std::size_t common_prefix(std::string_view a, std::string_view b) {
  const std::size_t most = std::min(a.size(), b.size());
  std::size_t n = 0;
  while (n < most && a[n] == b[n]) ++n;
  return n;
}

InputPosition position_in(std::string_view bytes, std::size_t offset) {
  InputPosition at{1, 1};
  for (std::size_t i = 0; i < offset; ++i) {
    if (bytes[i] == line_feed) {
      ++at.line;
      at.column = 1;
    } else {
      ++at.column;
    }
  }
  return at;
}

void add_note(VerifyComparison& out, VerifyNote note) {
  if (out.note_count < most_verify_notes) out.notes[out.note_count++] = note;
}

// The bytes after all of `form`: a byte 26 and zero bytes, zero bytes
// alone, or anything else.
void note_tail(const ArchivedBytes& archived, std::size_t from, VerifyComparison& out) {
  const std::string_view kept = archived.view();
  std::size_t at = from;
  if (at < kept.size() && kept[at] == end_of_file_mark) {
    add_note(out, VerifyNote::byte_26_added);
    ++at;
  }
  std::size_t zeros = at;
  while (zeros < kept.size() && kept[zeros] == 0) ++zeros;
  const bool only_zeros = zeros == kept.size() && archived.rest_all_zero;
  const std::uint64_t after = archived.size - at;
  if (only_zeros && after > 0) {
    add_note(out, VerifyNote::zero_bytes_added);
    out.added = after;
  } else if (!only_zeros) {
    add_note(out, VerifyNote::longer);
    out.added = archived.size - from;
  }
}

}  // namespace

void ArchivedBytes::clear() {
  kept_size = 0;
  size = 0;
  rest_all_zero = true;
}

void ArchivedBytes::feed(const std::uint8_t* bytes, std::size_t count) {
  const std::size_t taken = std::min(count, kept_limit - kept_size);
  std::memcpy(kept + kept_size, bytes, taken);
  kept_size += taken;
  for (std::size_t i = taken; i < count; ++i) {
    if (bytes[i] != 0) rest_all_zero = false;
  }
  size += count;
}

void compare_with_report(std::string_view report, const ArchivedBytes& archived,
                         VerifyComparison& out) {
  const std::string_view kept = archived.view();
  out.note_count = 0;
  out.added = 0;
  out.same = archived.size == report.size() && kept == report;
  const std::size_t offset = common_prefix(kept, report);
  out.offset = offset;
  out.at = position_in(kept, offset);
  if (out.same) return;
  // The form of the report that the file follows furthest: as written,
  // or with its line ends converted.
  std::string_view form = report;
  std::size_t agreed = offset;
  constexpr std::string_view line_ends[] = {"\n", "\r\r\n"};
  constexpr VerifyNote line_end_notes[] = {VerifyNote::line_ends_lf,
                                           VerifyNote::line_ends_cr_cr_lf};
  int chosen = -1;
  for (int k = 0; k < 2; ++k) {
    const std::string_view converted_form = convert_line_ends(report, line_ends[k]);
    const std::size_t n = common_prefix(kept, converted_form);
    if (n > agreed) {
      agreed = n;
      chosen = k;
    }
  }
  if (chosen >= 0) {
    form = convert_line_ends(report, line_ends[chosen]);
    add_note(out, line_end_notes[chosen]);
  }
  if (agreed == form.size() && archived.size > form.size()) {
    note_tail(archived, agreed, out);
  } else if (agreed == archived.size && agreed < form.size() && agreed > 0 &&
             agreed % block_size == 0) {
    add_note(out, VerifyNote::cut_at_block);
    out.added = agreed / block_size;
  }
}
