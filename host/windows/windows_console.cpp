// The screen on a Windows console.
//
// The terminal display hands over its bytes with a few control sequences
// (base/screen_sequences.h lists them). They are carried out here through the
// console API, cell by cell at given places, and never given to the console
// to interpret:
//   WriteConsoleOutputA         characters, in the colours of start-up
//   FillConsoleOutputCharacterA blanks for the clear, row by row
//   FillConsoleOutputAttribute
//   ScrollConsoleScreenBufferA  the scroll of the window by one row
//   SetConsoleCursorPosition    once at the end of each hand-over
//   WriteConsoleA               the bell alone
// So the console's own line wrap and scrolling never come into play: the
// driver wraps right after the last column, and the console adds nothing.
// A line feed keeps its column, which a console that reads the sequences
// itself does not promise.
//
// The display is the console's window, not its whole buffer; its size is
// learned once.
#include "host/windows/windows_host.h"

namespace {

// ---- Saved console modes ----------------------------------------------------
//
// Kept apart from the host's other state: the console's event thread puts
// them back when the process is ended from outside.

HANDLE volatile modes_output = nullptr;
HANDLE volatile modes_input = nullptr;
DWORD saved_output_mode = 0;
DWORD saved_input_mode = 0;

// The screen's output mode: control bytes interpreted only for the bell;
// no wrap at the end of a row, no sequences.
constexpr DWORD screen_output_mode = ENABLE_PROCESSED_OUTPUT;

// The screen's input mode: the break key still delivered (processed input),
// nothing echoed, no line editing.
DWORD screen_input_mode(DWORD saved) {
  return (saved | ENABLE_PROCESSED_INPUT) &
         ~static_cast<DWORD>(ENABLE_ECHO_INPUT | ENABLE_LINE_INPUT);
}

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// A console handle of the process's own console by its device name.
HANDLE open_console_device(const char* name) {
  const HANDLE handle =
      CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  if (!is_console(handle)) {
    CloseHandle(handle);
    return nullptr;
  }
  return handle;
}

}  // namespace

void restore_console_modes() {
  const HANDLE output = modes_output;
  const HANDLE input = modes_input;
  modes_output = nullptr;
  modes_input = nullptr;
  if (output != nullptr) SetConsoleMode(output, saved_output_mode);
  if (input != nullptr) SetConsoleMode(input, saved_input_mode);
}

// ---- The terminal's operations ---------------------------------------------------

// The console on standard output. Standard output sent elsewhere (a file,
// a pipe) has none: the screen's bytes then go plain to standard output,
// ahead of any report. The process's own console (CONOUT$) is not taken
// instead: a console on a Unix terminal (wine's) shows nothing written to
// it once standard output is redirected.
bool WindowsHost::open_terminal() {
  if (cells_.output != nullptr) return true;
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!is_console(output)) return false;
  const HANDLE standard_in = GetStdHandle(STD_INPUT_HANDLE);
  if (is_console(standard_in)) {
    console_input_ = standard_in;
  } else {
    console_input_ = open_console_device("CONIN$");
    opened_input_ = console_input_ != nullptr;
  }

  cells_.output = output;
  CONSOLE_SCREEN_BUFFER_INFO info;
  int col = 0;
  int row = 0;
  if (GetConsoleScreenBufferInfo(output, &info)) {
    cells_.left = info.srWindow.Left;
    cells_.top = info.srWindow.Top;
    cells_.width = info.srWindow.Right - info.srWindow.Left + 1;
    cells_.height = info.srWindow.Bottom - info.srWindow.Top + 1;
    cells_.attribute = info.wAttributes;
    col = info.dwCursorPosition.X - info.srWindow.Left;
    row = info.dwCursorPosition.Y - info.srWindow.Top;
  } else {
    cells_.left = 0;
    cells_.top = 0;
    cells_.width = 80;
    cells_.height = 25;
    cells_.attribute = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
  }
  sequences_.start(cells_.width, cells_.height, col, row);
  return true;
}

TerminalSize WindowsHost::terminal_size() {
  if (cells_.output == nullptr) return {0, 0};
  return {cells_.width, cells_.height};
}

void WindowsHost::terminal_write(const std::uint8_t* bytes, std::size_t size) {
  if (cells_.output == nullptr) return;
  sequences_.feed(bytes, size, cells_);
}

// The modes are saved and marked for restoring before anything changes, so
// that every way out from here on finds them.
void WindowsHost::apply_screen_settings() {
  if (cells_.output == nullptr || modes_output != nullptr) return;
  if (!GetConsoleMode(cells_.output, &saved_output_mode)) return;
  modes_output = cells_.output;
  if (console_input_ != nullptr && GetConsoleMode(console_input_, &saved_input_mode)) {
    modes_input = console_input_;
  }
  SetConsoleMode(cells_.output, screen_output_mode);
  if (modes_input != nullptr) {
    SetConsoleMode(console_input_, screen_input_mode(saved_input_mode));
    // A console on a Unix terminal (wine's) leaves the terminal's own echo
    // on until input is first asked for; the terminal would then echo the
    // break key as well as the program. A look at the input, which waits
    // for nothing, turns it off.
    INPUT_RECORD record;
    DWORD count = 0;
    PeekConsoleInputA(console_input_, &record, 1, &count);
  }
}

void WindowsHost::restore_settings() { restore_console_modes(); }

void WindowsHost::discard_type_ahead() {
  if (console_input_ != nullptr) FlushConsoleInputBuffer(console_input_);
}

void WindowsHost::close_terminal() {
  restore_settings();
  if (opened_input_) CloseHandle(console_input_);
  cells_.output = nullptr;
  console_input_ = nullptr;
  opened_input_ = false;
}
