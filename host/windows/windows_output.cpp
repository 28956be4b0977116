// Standard output on Windows.
//
// With no console the screen's bytes are gathered in one fixed buffer and
// handed to standard output in large writes, always in the order they
// came: when the buffer is full, before any other bytes for standard
// output, at the end of the run, and from the console's event thread when
// the console ends the process (its window closed, the user logging off).
//
// A write refused for any reason but a reader that has gone is kept, with
// its error number, so that the end of the run can name it.
//
// Standard output that is the result file itself (the same file under any
// name, appended to or not) would write the screen's copy and the report
// over the report: the copy is left out, said once on standard error, and
// the report goes to standard error.
#include <atomic>
#include <cstring>

#include "base/decimal_digits.h"
#include "host/windows/windows_errors.h"
#include "host/windows/windows_host.h"

namespace {

// Holds the whole screen of any report of this program.
constexpr std::size_t gather_size = 4096;

std::uint8_t gathered[gather_size];
std::size_t gathered_count = 0;

// Taken by whoever touches the gathered bytes: the program's thread, or
// the console's event thread as the process ends, which keeps it.
std::atomic<bool> gathered_busy{false};
// Set once standard output has failed: the copy stops there.
std::atomic<bool> copy_stopped{false};

// The first refusal (a Windows error number), 0 when none; named once.
DWORD refusal = 0;
bool refusal_named = false;

constexpr char program_name[] = "matrix_report";

bool output_is_result = false;
bool left_out_named = false;

// A pipe whose reader has gone, as Windows and its emulations say it.
bool reader_gone(DWORD error) {
  return error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA || error == ERROR_PIPE_NOT_CONNECTED;
}

// All the bytes, going on after short writes; 0 or the error that stopped
// them. A write that takes nothing finds the medium full.
DWORD write_all(HANDLE handle, const std::uint8_t* bytes, std::size_t size) {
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

void note_failure(DWORD error) {
  copy_stopped = true;
  if (!reader_gone(error) && refusal == 0) refusal = error;
}

// With the gathered bytes taken.
void hand_over() {
  if (gathered_count == 0) return;
  const DWORD error = write_all(GetStdHandle(STD_OUTPUT_HANDLE), gathered, gathered_count);
  gathered_count = 0;
  if (error != 0) note_failure(error);
}

// "matrix_report: standard output: <the system's text>" and a line end, in
// one write; standard error that refuses it changes nothing.
void name_refusal(DWORD error) {
  char line[320];
  std::size_t size = 0;
  const auto put = [&](const char* text, std::size_t n) {
    if (n > sizeof line - 2 - size) n = sizeof line - 2 - size;
    std::memcpy(line + size, text, n);
    size += n;
  };
  put(program_name, std::strlen(program_name));
  put(": standard output: ", std::strlen(": standard output: "));
  char text[256];
  DWORD length = FormatMessageA(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
      nullptr, error, 0, text, sizeof text, nullptr);
  while (length > 0 &&
         (text[length - 1] == ' ' || text[length - 1] == '\r' || text[length - 1] == '\n')) {
    --length;
  }
  if (length == 0) {
    constexpr char unknown[] = "error ";
    put(unknown, sizeof unknown - 1);
    char digits[decimal_digits_room];
    put(digits, decimal_digits(error, digits));
  } else {
    put(text, length);
  }
  line[size++] = '\r';
  line[size++] = '\n';
  write_all(GetStdHandle(STD_ERROR_HANDLE), reinterpret_cast<const std::uint8_t*>(line), size);
}

}  // namespace

void note_result_file(bool is_standard_output) {
  output_is_result = is_standard_output;
  if (!output_is_result) return;
  copy_stopped = true;
  gathered_count = 0;
}

void flush_gathered_output() {
  if (gathered_busy.exchange(true)) return;  // the program's thread has them
  if (!copy_stopped && gathered_count > 0) {
    write_all(GetStdHandle(STD_OUTPUT_HANDLE), gathered, gathered_count);
    gathered_count = 0;
  }
  // Kept: the process is ending, and nothing more may be handed over.
}

void WindowsHost::copy_to_standard_output(const std::uint8_t* bytes, std::size_t size) {
  if (gathered_busy.exchange(true)) return;
  if (output_is_result && size > 0 && !left_out_named) {
    left_out_named = true;
    constexpr char line[] =
        "matrix_report: standard output is the result file: the screen's copy is left out\r\n";
    write_all(GetStdHandle(STD_ERROR_HANDLE), reinterpret_cast<const std::uint8_t*>(line),
              sizeof line - 1);
  }
  while (size > 0 && !copy_stopped) {
    if (gathered_count == gather_size) {
      hand_over();
      continue;
    }
    const std::size_t room = gather_size - gathered_count;
    const std::size_t taken = size < room ? size : room;
    std::memcpy(gathered + gathered_count, bytes, taken);
    gathered_count += taken;
    bytes += taken;
    size -= taken;
  }
  gathered_busy = false;
}

void WindowsHost::flush_standard_output() {
  if (gathered_busy.exchange(true)) return;
  hand_over();
  gathered_busy = false;
}

std::uint16_t WindowsHost::write_standard_output(const std::uint8_t* bytes, std::size_t size) {
  if (gathered_busy.exchange(true)) return 0;  // the process is ending
  hand_over();
  const DWORD error =
      write_all(GetStdHandle(output_is_result ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE), bytes, size);
  gathered_busy = false;
  if (output_is_result) return 0;
  if (error == 0) return 0;
  note_failure(error);
  return windows_error_code(error);
}

std::uint16_t WindowsHost::report_standard_output_refusal() {
  if (refusal == 0) return 0;
  if (!refusal_named) {
    refusal_named = true;
    name_refusal(refusal);
  }
  return windows_error_code(refusal);
}
