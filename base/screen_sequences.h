// The screen's control sequences, listed here once: every byte that is not
// a printable character and every control sequence that the screen sends a
// terminal (runtime/terminal_display.cpp sends them, host/host.h's
// terminal_write takes them), and all that a host which draws the cells
// itself reads back (base/console_sequences.h, for the Windows console).
// The screen driver (runtime/screen_driver.h) keeps the same byte rules on
// any display.
//
//   BEL                  the bell
//   BS                   one column left, never past column 1
//   LF                   one row down, keeping the column; on the bottom row
//                        the display scrolls up by one
//   CR                   to column 1
//   ESC [ row ; col H    absolute cursor move (1-based; ESC [ H: the top-left
//                        cell)
//   ESC [ 2 J            blank the whole display; the cursor stays
// A printable byte, 32 to 126, is a character, shown at the cursor, which
// then moves one column right; the screen sends no other byte.
//
// The pending wrap. A terminal that shows a character in its last column
// keeps the cursor there with a wrap pending, and wraps to column 1 of the
// next row (scrolling on the bottom row) only when the next character
// comes. CR and an absolute move cancel it on every terminal and put the
// cursor where they would without it; what LF and BS do then differs from
// one terminal to the next, so the screen never sends them while a wrap is
// pending (the console's reader takes them as cancelling it). The screen
// driver wraps at once instead, so that a line of exactly the display's
// width followed by CR LF leaves an empty row; the terminal display meets
// it with CR LF, never by letting the terminal wrap.
#ifndef MATRIX_REPORT_BASE_SCREEN_SEQUENCES_H
#define MATRIX_REPORT_BASE_SCREEN_SEQUENCES_H

#include <cstdint>

constexpr std::uint8_t bell_code = 7;
constexpr std::uint8_t backspace_code = 8;
constexpr std::uint8_t line_feed_code = 10;
constexpr std::uint8_t carriage_return_code = 13;
constexpr std::uint8_t escape_code = 27;
// ESC and this byte open a control sequence; numbers, separated by
// sequence_separator, then a final byte follow.
constexpr std::uint8_t sequence_opener = '[';
constexpr std::uint8_t sequence_separator = ';';
constexpr std::uint8_t cursor_position_final = 'H';
constexpr std::uint8_t erase_display_final = 'J';
// The erase's number for the whole display.
constexpr int erase_whole_display = 2;

#endif
