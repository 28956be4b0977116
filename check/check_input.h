// The input file's bytes as the check hands them to the report: how many
// have come, and the line and column of any recent one, counted from 1
// (a line ends with its LF byte; a column counts bytes).
//
// Only the last window_size bytes are kept, and the lines before them are
// only counted: the token reader never reaches back further than the 64
// bytes of a token and the 128 of a buffer, so a fixed area serves a file
// of any length.
//
// A CR byte with no LF after it ends a line only on old systems; the first
// such CR is kept, so that the check can say why its lines run on.
#ifndef MATRIX_REPORT_CHECK_CHECK_INPUT_H
#define MATRIX_REPORT_CHECK_CHECK_INPUT_H

#include <cstddef>
#include <cstdint>
#include <optional>

struct InputPosition {
  std::uint64_t line;
  std::uint64_t column;
};

class InputTally {
 public:
  static constexpr std::size_t window_size = 256;

  void clear();
  void feed(const std::uint8_t* bytes, std::size_t size);

  // Bytes handed over so far.
  std::uint64_t seen() const { return seen_; }

  // Where the byte at `offset` stands (`offset` from window_start() to
  // seen(); seen() is where the next byte would stand).
  InputPosition position_of(std::uint64_t offset) const;

  // The byte at `offset`, while it is in the window.
  std::optional<std::uint8_t> byte_at(std::uint64_t offset) const;

  std::uint64_t window_start() const { return window_start_; }

  // Where the first CR byte stands that a byte other than LF followed.
  std::optional<InputPosition> first_lone_carriage_return() const {
    if (!lone_carriage_return_) return std::nullopt;
    return lone_carriage_return_at_;
  }

 private:
  std::uint8_t window_[window_size];
  std::uint64_t seen_;
  std::uint64_t window_start_;
  // The lines that ended before the window, and where the last began.
  std::uint64_t lines_before_;
  std::uint64_t line_start_before_;
  bool lone_carriage_return_;
  InputPosition lone_carriage_return_at_;
};

#endif
