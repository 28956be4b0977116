// The Windows host: files, console, break key and process through Win32.
// Its parts live in windows_files.cpp, windows_console.cpp, windows_cells.cpp,
// windows_output.cpp (the port of its gathered standard output,
// host/gathering_host.h) and windows_process.cpp; windows_errors.cpp holds
// its one table of error numbers.
//
// The program's names are used exactly as they stand: "F:\ishodnii.txt" is
// the file ishodnii.txt on drive F:, and the file system itself is
// case-blind.
#ifndef MATRIX_REPORT_HOST_WINDOWS_WINDOWS_HOST_H
#define MATRIX_REPORT_HOST_WINDOWS_WINDOWS_HOST_H

#include <windows.h>

#include <cstddef>

#include "base/console_sequences.h"
#include "host/gathering_host.h"
#include "host/host.h"

// The port of the Windows host's gathered output (windows_output.cpp): one
// for the process.
OutputPort& windows_output_port();

class WindowsHost final : public GatheringHost {
 public:
  // Files the program may hold open at once, besides the standard handles.
  static constexpr int file_slots = 16;

  WindowsHost() : GatheringHost(windows_output_port()) {}

  std::uint16_t open_read(std::string_view name, HostHandle& handle) override;
  std::uint16_t open_write(std::string_view name, HostHandle& handle) override;
  std::uint16_t read(HostHandle handle, std::uint8_t* buffer, std::size_t size,
                     std::size_t& got) override;
  std::uint16_t write(HostHandle handle, const std::uint8_t* bytes, std::size_t size,
                      std::size_t& put) override;
  std::uint16_t close(HostHandle handle) override;
  bool is_device(HostHandle handle) override;
  bool find_case_blind(std::string_view name, char* found, std::size_t room) override;
  HostHandle standard_input() override { return standard_input_handle; }
  HostHandle standard_output() override { return standard_output_handle; }
  bool is_folder(std::string_view path) override;
  bool find_in_folder(std::string_view folder, std::string_view name, char* found,
                      std::size_t room) override;
  std::uint16_t open_read_path(std::string_view path, HostHandle& handle) override;
  NamedPathKind named_path_kind(std::string_view path) override;

  bool open_terminal() override;
  TerminalSize terminal_size() override;
  void terminal_write(const std::uint8_t* bytes, std::size_t size) override;
  void apply_screen_settings() override;
  void restore_settings() override;
  void discard_type_ahead() override;
  void close_terminal() override;

  void start_process() override;
  void start_break_watch(volatile std::sig_atomic_t& flag) override;
  void stop_break_watch() override;
  [[noreturn]] void end_process(int status) override;

 private:
  static constexpr HostHandle standard_input_handle = 0;
  static constexpr HostHandle standard_output_handle = 1;
  static constexpr HostHandle first_file_handle = 3;

  struct FileSlot {
    HANDLE handle = nullptr;  // nullptr while the slot is free
    bool reading = false;
  };

  // The console's cells through the console API.
  class Cells final : public ConsoleCells {
   public:
    void write_cells(int col, int row, const std::uint8_t* text, std::size_t count) override;
    void clear_all() override;
    void scroll_up() override;
    void ring_bell() override;
    void place_cursor(int col, int row) override;

    HANDLE output = nullptr;
    // The window within the screen buffer, and the colours of start-up.
    SHORT left = 0;
    SHORT top = 0;
    int width = 80;
    int height = 25;
    WORD attribute = 0;
  };

  // The Win32 handle behind `handle`, nullptr when there is none.
  HANDLE win32_handle(HostHandle handle) const;
  bool same_file_open_for_reading(HANDLE candidate) const;
  // Opens `name` through CreateFileA with `access` and `disposition` for a
  // free slot, which it does not yet take: the slot and the handle come
  // back, or the code of the failure with neither taken.
  std::uint16_t open_in_slot(std::string_view name, DWORD access, DWORD disposition, int& slot,
                             HANDLE& file) const;

  FileSlot files_[file_slots];

  // The console, while open_terminal has one. The console's input is
  // standard input, else CONIN$, which this host opens itself and
  // close_terminal closes.
  Cells cells_;
  ConsoleSequences sequences_;
  HANDLE console_input_ = nullptr;
  bool opened_input_ = false;
};

// Puts back the console modes that apply_screen_settings saved; harmless
// when none were applied. Safe from the console's event thread.
void restore_console_modes();

// The platform's own host, for the console's event thread, which reaches
// it from outside the seam (windows_process.cpp).
WindowsHost& windows_platform_host();

#endif
