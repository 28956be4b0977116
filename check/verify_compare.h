// An archived result file held against the bytes the report writes: where
// they first differ, and what is known to happen to old files that would
// explain the difference (line ends converted, a byte 26 or zero bytes
// added at the end, a cut at a 128-byte block, more bytes after the end).
#ifndef MATRIX_REPORT_CHECK_VERIFY_COMPARE_H
#define MATRIX_REPORT_CHECK_VERIFY_COMPARE_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check/check_input.h"

// The archived file as it was read: its first bytes kept, the rest only
// counted, and whether the rest is all zero bytes. A report is far shorter
// than what is kept, so every difference and every note lies in it.
struct ArchivedBytes {
  static constexpr std::size_t kept_limit = std::size_t{64} * 1024;
  std::uint8_t kept[kept_limit];
  std::size_t kept_size;
  std::uint64_t size;
  bool rest_all_zero;

  void clear();
  void feed(const std::uint8_t* bytes, std::size_t count);
  std::string_view view() const { return {reinterpret_cast<const char*>(kept), kept_size}; }
};

enum class VerifyNote : std::uint8_t {
  line_ends_lf,        // CR LF written as LF alone
  line_ends_cr_cr_lf,  // CR LF written as CR CR LF
  byte_26_added,       // a byte 26 after all of the report
  zero_bytes_added,    // zero bytes after all of the report
  cut_at_block,        // a proper beginning, a whole number of 128-byte blocks long
  longer,              // all of the report, then other bytes
};

constexpr std::size_t most_verify_notes = 4;

struct VerifyComparison {
  bool same;
  // The first byte that differs, counted from 0, and its line and column
  // in the archived file; where one is a beginning of the other, where the
  // shorter ends.
  std::uint64_t offset;
  InputPosition at;
  VerifyNote notes[most_verify_notes];
  std::size_t note_count;
  // With the notes: bytes after the report (zero bytes, or more bytes),
  // and for a cut its blocks.
  std::uint64_t added;
};

// Holds `archived` against `report`.
void compare_with_report(std::string_view report, const ArchivedBytes& archived,
                         VerifyComparison& out);

#endif
