// The screen on a real terminal: the driver's cells become characters and
// cursor moves, handed to the host's terminal once per hand-over.
#ifndef MATRIX_REPORT_RUNTIME_TERMINAL_DISPLAY_H
#define MATRIX_REPORT_RUNTIME_TERMINAL_DISPLAY_H

#include <cstddef>
#include <cstdint>

#include "host/host.h"
#include "runtime/display.h"

class TerminalDisplay final : public Display {
 public:
  // Width when the terminal does not tell it; the height's default (25)
  // is the screen's own rule.
  static constexpr int default_width = 80;
  static constexpr int default_height = 25;
  // One hand-over of the stream (128 bytes) needs at most a few hundred
  // bytes; a larger one is written in several parts.
  static constexpr std::size_t buffer_size = 4096;

  TerminalDisplay() = default;

  // Starts the display on a terminal of `size` (a side of 0 takes the
  // default). The terminal's cursor is not known until the first clear;
  // output before it is placed by absolute moves from (1, 1).
  void open(TerminalSize size);

  int width() const override { return width_; }
  int height() const override { return height_; }
  void clear() override;
  void show(int col, int row, std::uint8_t code) override;
  void scroll_up() override;
  void bell() override;
  void flush(int col, int row) override;

 private:
  void make_room(std::size_t size);
  void put(std::uint8_t byte);
  void put_number(int value);
  void put_cursor_position(int col, int row);
  void move_to(int col, int row);
  void send();

  int width_ = default_width;
  int height_ = default_height;

  // Where the terminal's own cursor stands, and whether a wrap is pending
  // there (base/screen_sequences.h); the driver has already wrapped by then.
  int col_ = 1;
  int row_ = 1;
  bool pending_wrap_ = false;
  bool known_ = false;

  std::uint8_t out_[buffer_size] = {};
  std::size_t used_ = 0;
};

#endif
