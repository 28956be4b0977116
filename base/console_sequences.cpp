/*
 * Turns a byte stream into operations on ConsoleCells, keeping its own idea of where the cursor
 * stands. feed hands each byte on by the parse state: to sequence_byte inside a sequence, else to
 * control or character. Plain characters gather in a run that goes out in one write_cells call, so
 * a step that moves the cursor elsewhere or changes the display calls flush_run first. Cursor,
 * pending wrap and parse state last from one feed to the next, while the run is emptied before
 * feed returns.
 */
#include "base/console_sequences.h"

#include "base/screen_sequences.h"

namespace {

constexpr std::uint8_t delete_code = 127;
// Another final byte of the cursor move, which this reader also takes.
constexpr std::uint8_t cursor_position_other_final = 'f';

// A number in a sequence stops growing here; any row or column is smaller.
constexpr int largest_parameter = 99999;

int clamped(int value, int low, int high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

}  // namespace

void ConsoleSequences::start(int width, int height, int col, int row) {
  // A size of zero or less counts as 1, so that the range 0 to width_ - 1 given to clamped is
  // never empty.
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  col_ = clamped(col, 0, width_ - 1);
  row_ = clamped(row, 0, height_ - 1);
  pending_wrap_ = false;
  parse_ = Parse::ground;
  run_used_ = 0;
}

void ConsoleSequences::feed(const std::uint8_t* bytes, std::size_t size, ConsoleCells& cells) {
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t byte = bytes[i];
    if (parse_ != Parse::ground) {
      sequence_byte(byte, cells);
    } else if (byte < 32 || byte == delete_code) {
      control(byte, cells);
    } else {
      character(byte, cells);
    }
  }
  flush_run(cells);
  cells.place_cursor(col_, row_);
}

// ---- Plain bytes -----------------------------------------------------------

void ConsoleSequences::control(std::uint8_t byte, ConsoleCells& cells) {
  switch (byte) {
    case escape_code:
      // The run is left waiting here: a sequence that is dropped moves nothing, so the text before
      // and after it can still go out in one call.
      parse_ = Parse::escape;
      return;
    case bell_code:
      flush_run(cells);
      cells.ring_bell();
      return;
    case carriage_return_code:
      flush_run(cells);
      col_ = 0;
      pending_wrap_ = false;
      return;
    case line_feed_code:
      flush_run(cells);
      pending_wrap_ = false;
      line_feed(cells);
      return;
    case backspace_code:
      flush_run(cells);
      if (col_ > 0) --col_;
      pending_wrap_ = false;
      return;
    default:
      return;  // no other control has a meaning here
  }
}

void ConsoleSequences::character(std::uint8_t byte, ConsoleCells& cells) {
  // The wrap put off by the last column is made now. At width 80 the 80th character leaves col_ at
  // 79, and the 81st starts at column 0 of the next row.
  if (pending_wrap_) {
    flush_run(cells);
    col_ = 0;
    pending_wrap_ = false;
    line_feed(cells);
  }
  if (run_used_ == 0) run_col_ = col_;
  run_[run_used_++] = byte;
  if (col_ < width_ - 1) {
    ++col_;
  } else {
    pending_wrap_ = true;
  }
  // Ending the run at the row's edge keeps it within one row; ending it at run_size keeps the next
  // store inside run_.
  if (pending_wrap_ || run_used_ == run_size) flush_run(cells);
}

// flush_run writes at row_, so callers flush before this changes the row or scrolls.
void ConsoleSequences::line_feed(ConsoleCells& cells) {
  if (row_ < height_ - 1) {
    ++row_;
  } else {
    cells.scroll_up();
  }
}

void ConsoleSequences::flush_run(ConsoleCells& cells) {
  if (run_used_ == 0) return;
  cells.write_cells(run_col_, row_, run_, run_used_);
  run_used_ = 0;
}

// ---- Control sequences -----------------------------------------------------

void ConsoleSequences::sequence_byte(std::uint8_t byte, ConsoleCells& cells) {
  if (parse_ == Parse::escape) {
    if (byte == sequence_opener) {
      parse_ = Parse::csi;
      parameters_[0] = 0;
      parameters_[1] = 0;
      parameter_count_ = 0;
      private_sequence_ = false;
    } else {
      parse_ = Parse::ground;  // a sequence of another kind: dropped
    }
    return;
  }
  if (byte >= '0' && byte <= '9') {
    if (parameter_count_ == 0) parameter_count_ = 1;
    // Numbers past the second are counted but not stored: "3;4;5H" acts as "3;4H".
    if (parameter_count_ <= most_parameters) {
      int& value = parameters_[parameter_count_ - 1];
      value = value * 10 + (byte - '0');
      if (value > largest_parameter) value = largest_parameter;
    }
  } else if (byte == sequence_separator) {
    // A separator with no number before it still counts the empty first one, so in ";5H" the 5 is
    // the column and the row stays 0, read later as 1.
    if (parameter_count_ == 0) parameter_count_ = 1;
    ++parameter_count_;
  } else if (byte >= 0x3C && byte <= 0x3F) {
    private_sequence_ = true;  // "<", "=", ">", "?": not one of ours
  } else if (byte >= 0x40 && byte <= 0x7E) {
    parse_ = Parse::ground;
    if (!private_sequence_) finish_sequence(byte, cells);
  } else if (byte < 0x20 || byte > 0x7E) {
    parse_ = Parse::ground;  // broken off
  }
}

void ConsoleSequences::finish_sequence(std::uint8_t final_byte, ConsoleCells& cells) {
  if (final_byte == cursor_position_final || final_byte == cursor_position_other_final) {
    flush_run(cells);
    const int row = parameters_[0] > 0 ? parameters_[0] : 1;
    const int col = parameter_count_ >= 2 && parameters_[1] > 0 ? parameters_[1] : 1;
    row_ = clamped(row, 1, height_) - 1;
    col_ = clamped(col, 1, width_) - 1;
    pending_wrap_ = false;
  } else if (final_byte == erase_display_final && parameters_[0] == erase_whole_display) {
    // Text still waiting must go out before the clearing, or it would reappear on the blank
    // display.
    flush_run(cells);
    cells.clear_all();
  }
}
