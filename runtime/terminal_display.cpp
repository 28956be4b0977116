// The screen on a real terminal.
//
// It sends the screen's vocabulary (base/screen_sequences.h, which also
// says how a terminal's pending wrap behaves), and nothing else:
//   clear               ESC [ H ESC [ 2 J: home the cursor, then blank the
//                       whole display (in the terminal's own colours).
//   cursor moves        ESC [ row ; col H only where no plain byte gets
//                       there: before the first clear, when the terminal's
//                       cursor is not known yet, and for a move up or right;
//                       else CR, LF and BS (output translation is off while
//                       the screen runs: the host's apply_screen_settings).
//   scrolling           the terminal's own LF on its bottom row.
// So few because the driver decides every cell and the terminal only has to
// follow: colours and attributes are never touched, and every terminal of
// the last decades understands these.
//
// The wrap. This display tracks the terminal's pending wrap and meets the
// driver's cursor, which has wrapped at once, with CR first (or an absolute
// move), never by letting the terminal wrap.
#include "runtime/terminal_display.h"

#include "base/decimal_text.h"
#include "base/screen_sequences.h"
#include "host/host.h"

namespace {

// The longest control sequence: ESC [ 5 digits ; 5 digits H.
constexpr std::size_t longest_sequence = 14;

// Codes outside 32..126 would be taken by the terminal as controls or as
// parts of a multi-byte character, and the cursor would no longer be where
// this display believes. They are shown as '?', one cell like any other;
// the program itself never sends them.
std::uint8_t visible(std::uint8_t code) { return code >= 32 && code <= 126 ? code : '?'; }

}  // namespace

// ---- Low-level output --------------------------------------------------

void TerminalDisplay::put(std::uint8_t byte) {
  if (used_ == buffer_size) send();
  out_[used_++] = byte;
}

void TerminalDisplay::put_number(int value) {
  const DecimalText digits = decimal_text(value);
  for (const char digit : digits.view()) put(static_cast<std::uint8_t>(digit));
}

// A control sequence is never split across two writes.
void TerminalDisplay::make_room(std::size_t size) {
  if (used_ + size > buffer_size) send();
}

void TerminalDisplay::put_cursor_position(int col, int row) {
  make_room(longest_sequence);
  put(escape_code);
  put(sequence_opener);
  put_number(row);
  put(sequence_separator);
  put_number(col);
  put(cursor_position_final);
}

// One write per hand-over: the terminal (the host) takes it whole.
void TerminalDisplay::send() {
  if (used_ == 0) return;
  host().terminal_write(out_, used_);
  used_ = 0;
}

// ---- Cursor tracking ---------------------------------------------------

void TerminalDisplay::open(TerminalSize size) {
  width_ = size.width > 0 ? size.width : default_width;
  height_ = size.height > 0 ? size.height : default_height;
  col_ = 1;
  row_ = 1;
  pending_wrap_ = false;
  known_ = false;
  used_ = 0;
}

// Brings the terminal's cursor to (col, row) with CR, LF and BS where they
// reach it; CR first when a wrap is pending, since CR behaves the same with
// or without one.
void TerminalDisplay::move_to(int col, int row) {
  if (known_ && !pending_wrap_ && col == col_ && row == row_) return;
  const bool return_first = known_ && (pending_wrap_ || (col == 1 && col_ != 1));
  const int start_col = return_first ? 1 : col_;
  if (!known_ || row < row_ || col > start_col) {
    put_cursor_position(col, row);
  } else {
    if (return_first) put(carriage_return_code);
    for (int r = row_; r < row; ++r) put(line_feed_code);
    for (int c = start_col; c > col; --c) put(backspace_code);
  }
  col_ = col;
  row_ = row;
  pending_wrap_ = false;
  known_ = true;
}

// ---- The display operations --------------------------------------------

void TerminalDisplay::clear() {
  constexpr std::uint8_t clear_and_home[] = {
      escape_code,     sequence_opener,           cursor_position_final, escape_code,
      sequence_opener, '0' + erase_whole_display, erase_display_final};
  make_room(sizeof clear_and_home);
  for (const std::uint8_t byte : clear_and_home) put(byte);
  col_ = 1;
  row_ = 1;
  pending_wrap_ = false;
  known_ = true;
}

void TerminalDisplay::show(int col, int row, std::uint8_t code) {
  move_to(col, row);
  put(visible(code));
  if (col_ < width_) {
    ++col_;
  } else {
    pending_wrap_ = true;
  }
}

// The terminal scrolls by its own line feed on the bottom row; the cursor
// keeps its column there.
void TerminalDisplay::scroll_up() {
  if (!known_ || pending_wrap_ || row_ < height_) move_to(pending_wrap_ ? 1 : col_, height_);
  put(line_feed_code);
}

void TerminalDisplay::bell() { put(bell_code); }

// Until something has been shown the terminal's cursor is left where it is.
void TerminalDisplay::flush(int col, int row) {
  if (known_) move_to(col, row);
  send();
}
