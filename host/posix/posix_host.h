// The POSIX host: every system call of the program on Unix. Its state (the
// terminal, the saved settings, the signal handlers) lives in the source
// file of each concern; the class only joins them into one Host, and gives
// its gathered standard output (host/gathering_host.h) a port.
//
// Internal to host/; the host's own tests reach the helpers below.
#ifndef MATRIX_REPORT_HOST_POSIX_POSIX_HOST_H
#define MATRIX_REPORT_HOST_POSIX_POSIX_HOST_H

#include <termios.h>

#include <cstddef>
#include <cstdint>

#include "host/gathering_host.h"
#include "host/host.h"

// The longest path Linux takes (PATH_MAX less its terminating zero) and
// the longest part of one (NAME_MAX), in bytes.
constexpr std::size_t posix_longest_name = 4095;
constexpr std::size_t posix_longest_part = 255;

// The port of the POSIX host's gathered output (posix_output.cpp): one for
// the process, whatever hosts are made over it.
class PosixOutputPort final : public OutputPort {
 public:
  OutputError write_raw(OutputStream stream, const std::uint8_t* bytes, std::size_t size) override;
  bool reader_gone(OutputError error) override;
  std::uint16_t run_code(OutputError error) override;
  std::size_t error_text(OutputError error, char* text, std::size_t room) override;
  std::string_view line_end() override;
  void begin_hand_over() override;
  void end_hand_over() override;
  bool take_gathered_at_end() override;

 private:
  // Set while the program's thread writes the gathered bytes.
  volatile std::sig_atomic_t handing_over_ = 0;
};

extern PosixOutputPort posix_output_port;

class PosixHost final : public GatheringHost {
 public:
  constexpr PosixHost() : GatheringHost(posix_output_port) {}

  std::uint16_t open_read(std::string_view name, HostHandle& handle) override;
  std::uint16_t open_write(std::string_view name, HostHandle& handle) override;
  std::uint16_t read(HostHandle handle, std::uint8_t* buffer, std::size_t size,
                     std::size_t& got) override;
  std::uint16_t write(HostHandle handle, const std::uint8_t* bytes, std::size_t size,
                      std::size_t& put) override;
  std::uint16_t close(HostHandle handle) override;
  bool is_device(HostHandle handle) override;
  bool find_case_blind(std::string_view name, char* found, std::size_t room) override;
  HostHandle standard_input() override;
  HostHandle standard_output() override;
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
  void copy_to_standard_output(const std::uint8_t* bytes, std::size_t size) override;
  [[noreturn]] void end_process(int status) override;
};

// ---- posix_host.cpp ---------------------------------------------------------

// The platform's own host, for the ending path that reaches it from outside
// the seam (a termination signal).
PosixHost& posix_platform_host();

// ---- posix_errors.cpp -----------------------------------------------------

// The run-time code for a failed call with error number `err`: the one
// table of the POSIX host. A number it does not name passes through.
std::uint16_t posix_error_code(int err);

// ---- posix_files.cpp ------------------------------------------------------

constexpr int posix_standard_input = 0;
constexpr int posix_standard_output = 1;
constexpr int posix_standard_error = 2;

// Writes all `size` bytes to `fd`, going on after a short write, an
// interrupted one, or a full non-blocking descriptor. Returns 0, or the
// code of the failure that stopped it; the rest of the bytes are lost.
std::uint16_t posix_write_all(int fd, const std::uint8_t* bytes, std::size_t size);

// The same, returning the error number that stopped it (ENOSPC for a write
// that took nothing), 0 when all went. Async-signal-safe.
int posix_write_all_error(int fd, const std::uint8_t* bytes, std::size_t size);

// ---- posix_settings.cpp ---------------------------------------------------

// The settings of `saved` as the screen needs them: no output translation
// (a lone LF keeps the column, CR LF stays CR LF), no echo (neither typed
// keys nor the terminal's own "^C" appear), and the interrupt key still
// raises SIGINT but no longer discards output waiting to be shown or keys
// typed ahead. Everything else is left as it was.
termios screen_settings(const termios& saved);

// Takes charge of the settings of the terminal on `fd`: the screen's are in
// place exactly while the process is in the terminal's foreground process
// group (always, on a terminal that is not its controlling one). They are
// applied now if it is, and on every continue in the foreground; the
// terminal's own are put back before the process stops, when it is
// continued in the background, and before a signal whose default action
// ends the process ends it (by that signal; one ignored at start stays
// ignored). Returns false, with nothing changed, when `fd` is no terminal
// or a terminal is already in charge.
bool adjust_terminal(int fd);

// Puts back exactly the saved settings, if the screen's are in place, and
// the previous actions of every signal. Does nothing when no terminal is
// in charge, so it is safe to call twice.
void restore_terminal();

// Installs the handlers of the ending signals that a user or the system
// sends, without a terminal to adjust, so that such a signal still hands
// the screen's gathered bytes to standard output (host/gathered_output.h)
// before it ends the process. They stay until the process ends; a second call changes
// nothing.
void watch_termination_signals();

// Throws away the keys typed ahead on `fd`, only while the process is in
// the terminal's foreground: they are not its own otherwise.
void discard_typed_keys(int fd);

#endif
