// The process on Windows: its start, the break key through the console's
// control handler, and the exit status.
#include "host/platform_host.h"
#include "host/windows/windows_host.h"

namespace {

// The break flag while the break key is watched; read on the console's
// event thread.
volatile std::sig_atomic_t* volatile watched_flag = nullptr;

// Runs on a thread of its own. The break key (Ctrl-C, Ctrl-Break) only
// sets the flag while it is watched. Every other event, and the break key
// when nobody watches, ends the process by the system's own handler: the
// console's modes go back first, and the screen's gathered bytes out.
BOOL WINAPI on_console_event(DWORD event) {
  volatile std::sig_atomic_t* flag = watched_flag;
  if ((event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) && flag != nullptr) {
    *flag = 1;
    return TRUE;
  }
  restore_console_modes();
  windows_platform_host().hand_over_at_end();
  return FALSE;
}

// A handle that names an open file, device, console or pipe. A process
// started without a standard handle has none; under wine it may have one
// that names nothing, which a write of no bytes finds out.
bool usable(HANDLE handle, bool written) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  if (!written) return true;
  DWORD put = 0;
  return WriteFile(handle, "", 0, &put, nullptr) || GetLastError() != ERROR_INVALID_HANDLE;
}

// A standard handle the process was started without is given the null
// device, so that every write to it has somewhere to go.
void ensure_standard_handle(DWORD which, DWORD access) {
  if (usable(GetStdHandle(which), access == GENERIC_WRITE)) return;
  const HANDLE null_device = CreateFileA("NUL", access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         OPEN_EXISTING, 0, nullptr);
  if (null_device != INVALID_HANDLE_VALUE) SetStdHandle(which, null_device);
}

}  // namespace

WindowsHost& windows_platform_host() {
  static WindowsHost the_host;
  return the_host;
}

Host& platform_host() { return windows_platform_host(); }

// The program's names go to Windows as they stand (windows_files.cpp).
// Windows takes a path of at most MAX_PATH (260) characters with its
// terminating zero, and has no limit of its own for one part.
const PlatformNames platform_names = {true, windows_paths, MAX_PATH - 1, 0};

// A device fault (no disk in the drive, a write-protected medium) fails
// the call that met it, with no prompt to the user. A reader of standard
// output that has gone fails the write (there is no signal to ignore).
void WindowsHost::start_process() {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  ensure_standard_handle(STD_INPUT_HANDLE, GENERIC_READ);
  ensure_standard_handle(STD_OUTPUT_HANDLE, GENERIC_WRITE);
  ensure_standard_handle(STD_ERROR_HANDLE, GENERIC_WRITE);
  SetConsoleCtrlHandler(on_console_event, TRUE);
}

void WindowsHost::start_break_watch(volatile std::sig_atomic_t& flag) { watched_flag = &flag; }

void WindowsHost::stop_break_watch() { watched_flag = nullptr; }

void WindowsHost::end_process(int status) {
  restore_console_modes();
  ExitProcess(static_cast<UINT>(status));
}
