// The screen's control sequences read back into cell operations, for a
// console that is written cell by cell at given places (the Windows console
// API) rather than fed a byte stream.
//
// The sequences understood, and the cursor's pending wrap, are those of
// base/screen_sequences.h; in a cursor move missing numbers are 1 and a
// number out of range is clamped. Any other byte from 32 on is shown at the
// cursor; any other sequence or control byte is dropped. The console itself
// never wraps or scrolls on its own: every change is an explicit operation
// below.
#ifndef MATRIX_REPORT_BASE_CONSOLE_SEQUENCES_H
#define MATRIX_REPORT_BASE_CONSOLE_SEQUENCES_H

#include <cstddef>
#include <cstdint>

// The console's cells, 0-based within its window. None of these can fail
// in a way the program sees.
class ConsoleCells {
 public:
  // `count` characters on row `row` from column `col` on, all within the
  // row.
  virtual void write_cells(int col, int row, const std::uint8_t* text, std::size_t count) = 0;
  virtual void clear_all() = 0;
  // Every row moves up one; the bottom row becomes blank.
  virtual void scroll_up() = 0;
  virtual void ring_bell() = 0;
  virtual void place_cursor(int col, int row) = 0;

 protected:
  ConsoleCells() = default;
  ConsoleCells(const ConsoleCells&) = default;
  ConsoleCells& operator=(const ConsoleCells&) = default;
  ~ConsoleCells() = default;
};

class ConsoleSequences {
 public:
  // Runs of characters are handed to write_cells in pieces of at most this.
  static constexpr std::size_t run_size = 256;

  // A console of `width` by `height` cells whose cursor stands at (col, row),
  // 0-based.
  void start(int width, int height, int col, int row);

  // Carries out `bytes` on `cells`, then places the cursor once. A sequence
  // cut between two calls is taken up where it stopped.
  void feed(const std::uint8_t* bytes, std::size_t size, ConsoleCells& cells);

  int col() const { return col_; }
  int row() const { return row_; }
  bool wrap_pending() const { return pending_wrap_; }

 private:
  enum class Parse { ground, escape, csi };
  static constexpr int most_parameters = 2;

  void control(std::uint8_t byte, ConsoleCells& cells);
  void character(std::uint8_t byte, ConsoleCells& cells);
  void sequence_byte(std::uint8_t byte, ConsoleCells& cells);
  void finish_sequence(std::uint8_t final_byte, ConsoleCells& cells);
  void line_feed(ConsoleCells& cells);
  void flush_run(ConsoleCells& cells);

  int width_ = 80;
  int height_ = 25;
  int col_ = 0;
  int row_ = 0;
  bool pending_wrap_ = false;

  Parse parse_ = Parse::ground;
  int parameters_[most_parameters] = {};
  int parameter_count_ = 0;
  bool private_sequence_ = false;

  // Characters waiting to be written, from (run_col_, row_) on.
  std::uint8_t run_[run_size] = {};
  std::size_t run_used_ = 0;
  int run_col_ = 0;
};

#endif
