// console_break TRIGGER SENT PROGRAM [ARGUMENT]...: runs PROGRAM on this
// process's console, and once the file TRIGGER exists hands PROGRAM the
// console's break event (Ctrl-Break) as the system hands over a console
// event: a thread of PROGRAM's own that starts in the system's control
// routine with the event, which calls the handlers PROGRAM has set. Then
// writes the file SENT. Ends with PROGRAM's exit status; 250 when PROGRAM
// could not be started, 251 when the event could not be handed over (the
// reason in SENT as "error N").
//
// Built for Windows beside the program, so that a test can press
// Ctrl-Break, for which a terminal has no key; wine's console sends no
// break event of its own (GenerateConsoleCtrlEvent refuses CTRL_BREAK_EVENT
// there, with error 6).
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <cstdio>
#include <string>

namespace {

bool exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

void write_file(const char* path, const char* text) {
  std::FILE* out = std::fopen(path, "w");
  if (out == nullptr) return;
  std::fputs(text, out);
  std::fclose(out);
}

// The arguments from `first` on, each in double quotes.
std::string command_line(int argc, char** argv, int first) {
  std::string line;
  for (int i = first; i < argc; ++i) {
    if (!line.empty()) line += ' ';
    line += '"';
    line += argv[i];
    line += '"';
  }
  return line;
}

// Where `module` (a system DLL) lies in `process`: found by its base name
// among the process's modules; null when it is not there.
HMODULE module_in(HANDLE process, const char* module) {
  HMODULE modules[256];
  DWORD needed = 0;
  if (!K32EnumProcessModules(process, modules, sizeof modules, &needed)) return nullptr;
  const DWORD count = needed / sizeof(HMODULE);
  for (DWORD i = 0; i < count && i < 256; ++i) {
    char name[MAX_PATH];
    if (K32GetModuleBaseNameA(process, modules[i], name, sizeof name) != 0 &&
        lstrcmpiA(name, module) == 0) {
      return modules[i];
    }
  }
  return nullptr;
}

// The system's control routine in `process`, at the same offset in its
// kernelbase.dll as in this process's.
LPTHREAD_START_ROUTINE control_routine_in(HANDLE process) {
  const HMODULE own = GetModuleHandleA("kernelbase.dll");
  if (own == nullptr) return nullptr;
  const FARPROC routine = GetProcAddress(own, "CtrlRoutine");
  const HMODULE theirs = module_in(process, "kernelbase.dll");
  if (routine == nullptr || theirs == nullptr) return nullptr;
  const auto offset = reinterpret_cast<const char*>(routine) - reinterpret_cast<const char*>(own);
  return reinterpret_cast<LPTHREAD_START_ROUTINE>(
      reinterpret_cast<UINT_PTR>(reinterpret_cast<const char*>(theirs) + offset));
}

bool hand_over_break(HANDLE process) {
  const LPTHREAD_START_ROUTINE routine = control_routine_in(process);
  if (routine == nullptr) return false;
  const HANDLE thread =
      CreateRemoteThread(process, nullptr, 0, routine,
                         reinterpret_cast<LPVOID>(UINT_PTR{CTRL_BREAK_EVENT}), 0, nullptr);
  if (thread == nullptr) return false;
  CloseHandle(thread);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  std::string line = command_line(argc, argv, 3);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return 250;
  }
  CloseHandle(process.hThread);
  while (!exists(argv[1])) {
    if (WaitForSingleObject(process.hProcess, 20) == WAIT_OBJECT_0) break;
  }
  if (exists(argv[1])) {
    if (hand_over_break(process.hProcess)) {
      write_file(argv[2], "sent\n");
    } else {
      char error[32];
      std::snprintf(error, sizeof error, "error %lu\n", GetLastError());
      write_file(argv[2], error);
      TerminateProcess(process.hProcess, 251);
    }
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}
