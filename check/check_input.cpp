/*
 * Keeps the latest input bytes in a ring, with a tally of the lines that have left it, so that
 * position_of scans only the window. A byte's slot is its offset in the input modulo window_size.
 */
#include "check/check_input.h"

namespace {

constexpr std::uint8_t line_feed = 10;
constexpr std::uint8_t carriage_return = 13;

}  // namespace

void InputTally::clear() {
  seen_ = 0;
  window_start_ = 0;
  lines_before_ = 0;
  line_start_before_ = 0;
  lone_carriage_return_ = false;
  lone_carriage_return_at_ = {0, 0};
}

void InputTally::feed(const std::uint8_t* bytes, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    // The byte at offset 256 finds the window full, pushes out offset 0 and takes its slot, 0.
    if (seen_ - window_start_ == window_size) {
      // The oldest byte leaves the window; only its line end is kept.
      if (window_[window_start_ % window_size] == line_feed) {
        ++lines_before_;
        line_start_before_ = window_start_ + 1;
      }
      ++window_start_;
    }
    // The byte before this one is still in the window.
    if (!lone_carriage_return_ && seen_ > 0 && bytes[i] != line_feed &&
        window_[(seen_ - 1) % window_size] == carriage_return) {
      lone_carriage_return_ = true;
      lone_carriage_return_at_ = position_of(seen_ - 1);
    }
    window_[seen_ % window_size] = bytes[i];
    ++seen_;
  }
}

InputPosition InputTally::position_of(std::uint64_t offset) const {
  std::uint64_t line = lines_before_ + 1;
  std::uint64_t line_start = line_start_before_;
  for (std::uint64_t at = window_start_; at < offset && at < seen_; ++at) {
    if (window_[at % window_size] == line_feed) {
      ++line;
      line_start = at + 1;
    }
  }
  return {line, offset - line_start + 1};
}

std::optional<std::uint8_t> InputTally::byte_at(std::uint64_t offset) const {
  if (offset < window_start_ || offset >= seen_) return std::nullopt;
  return window_[offset % window_size];
}
