// Standard output on Windows: the raw writes and the guard under the shared
// policy of host/gathered_output.h.
//
// The ending path is the console's event thread, when the console ends the
// process (its window closed, the user logging off): whoever touches the
// gathered bytes takes them first, and the event thread keeps them.
#include <atomic>

#include "host/gathered_output.h"
#include "host/windows/windows_errors.h"
#include "host/windows/windows_host.h"

namespace {

// Taken by whoever touches the gathered bytes: the program's thread, or
// the console's event thread as the process ends, which keeps it.
std::atomic<bool> gathered_busy{false};

// All the bytes, going on after short writes; 0 or the error that stopped
// them. A write that takes nothing finds the medium full.
OutputError write_all(HANDLE handle, const std::uint8_t* bytes, std::size_t size) {
  while (size > 0) {
    const DWORD offered = size < 0x7FFFFFFF ? static_cast<DWORD>(size) : 0x7FFFFFFF;
    DWORD put = 0;
    if (!WriteFile(handle, bytes, offered, &put, nullptr)) return GetLastError();
    if (put == 0) return ERROR_DISK_FULL;
    bytes += put;
    size -= put;
  }
  return 0;
}

}  // namespace

// ---- The platform's part of the policy -------------------------------------

OutputError platform_write_output(const std::uint8_t* bytes, std::size_t size) {
  return write_all(GetStdHandle(STD_OUTPUT_HANDLE), bytes, size);
}

OutputError platform_write_error(const std::uint8_t* bytes, std::size_t size) {
  return write_all(GetStdHandle(STD_ERROR_HANDLE), bytes, size);
}

// A pipe whose reader has gone, as Windows and its emulations say it.
bool platform_reader_gone(OutputError error) {
  return error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA || error == ERROR_PIPE_NOT_CONNECTED;
}

// The system's message without the spaces and line end it comes with.
std::size_t platform_error_text(OutputError error, char* text, std::size_t room) {
  DWORD length = FormatMessageA(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
      nullptr, static_cast<DWORD>(error), 0, text, static_cast<DWORD>(room), nullptr);
  while (length > 0 &&
         (text[length - 1] == ' ' || text[length - 1] == '\r' || text[length - 1] == '\n')) {
    --length;
  }
  return length;
}

const char platform_line_end[] = "\r\n";

bool take_gathered() { return !gathered_busy.exchange(true); }
void release_gathered() { gathered_busy = false; }
// Taken already for the whole call.
void begin_hand_over() {}
void end_hand_over() {}
// Kept: the process is ending, and nothing more may be handed over.
bool take_gathered_at_end() { return !gathered_busy.exchange(true); }

// ---- The host's calls --------------------------------------------------------

void WindowsHost::copy_to_standard_output(const std::uint8_t* bytes, std::size_t size) {
  gather_output(bytes, size);
}

void WindowsHost::flush_standard_output() { hand_over_gathered(); }

std::uint16_t WindowsHost::write_standard_output(const std::uint8_t* bytes, std::size_t size) {
  const OutputError error = write_after_gathered(bytes, size);
  return error == 0 ? 0 : windows_error_code(error);
}

std::uint16_t WindowsHost::report_standard_output_refusal() {
  const OutputError refusal = standard_output_refusal();
  return refusal == 0 ? 0 : windows_error_code(refusal);
}

void WindowsHost::write_error_line(std::string_view line) { write_standard_error_line(line); }
