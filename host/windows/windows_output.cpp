// Standard output on Windows: the port of the gathered output
// (host/gathered_output.h).
//
// The ending path is the console's event thread, when the console ends the
// process (its window closed, the user logging off): whoever touches the
// gathered bytes takes them first, and the event thread keeps them.
#include <atomic>

#include "host/windows/windows_errors.h"
#include "host/windows/windows_host.h"

namespace {

class WindowsOutputPort final : public OutputPort {
 public:
  // All the bytes, going on after short writes; 0 or the error that
  // stopped them. A write that takes nothing finds the medium full.
  OutputError write_raw(OutputStream stream, const std::uint8_t* bytes, std::size_t size) override {
    const HANDLE handle = GetStdHandle(stream == OutputStream::standard_output ? STD_OUTPUT_HANDLE
                                                                               : STD_ERROR_HANDLE);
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

  // A pipe whose reader has gone, as Windows and its emulations say it.
  bool reader_gone(OutputError error) override {
    return error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA ||
           error == ERROR_PIPE_NOT_CONNECTED;
  }

  std::uint16_t run_code(OutputError error) override { return windows_error_code(error); }

  // The system's message without the spaces and line end it comes with.
  std::size_t error_text(OutputError error, char* text, std::size_t room) override {
    DWORD length = FormatMessageA(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
        nullptr, static_cast<DWORD>(error), 0, text, static_cast<DWORD>(room), nullptr);
    while (length > 0 &&
           (text[length - 1] == ' ' || text[length - 1] == '\r' || text[length - 1] == '\n')) {
      --length;
    }
    return length;
  }

  std::string_view line_end() override { return "\r\n"; }

  // Taken for the whole of each call of the policy, so that its writes
  // need no marks of their own; kept by the event thread, since the
  // process is ending and nothing more may be handed over.
  bool take_gathered() override { return !busy_.exchange(true); }
  void release_gathered() override { busy_ = false; }
  bool take_gathered_at_end() override { return !busy_.exchange(true); }

 private:
  // Taken by whoever touches the gathered bytes: the program's thread, or
  // the console's event thread as the process ends.
  std::atomic<bool> busy_{false};
};

WindowsOutputPort port;

}  // namespace

OutputPort& windows_output_port() { return port; }
