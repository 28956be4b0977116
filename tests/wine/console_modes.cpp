// console_modes FILE: writes the modes of the process's console (its input
// and its output) to FILE as one line, "input MODE output MODE" in
// hexadecimal, or "no console". Built for Windows beside the program, so
// that a test can look at the console before and after a run in it.
#include <windows.h>

#include <cstdio>

namespace {

bool console_mode(const char* device, DWORD& mode) {
  const HANDLE handle =
      CreateFileA(device, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool known = GetConsoleMode(handle, &mode) != 0;
  CloseHandle(handle);
  return known;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) return 1;
  DWORD input = 0;
  DWORD output = 0;
  if (console_mode("CONIN$", input) && console_mode("CONOUT$", output)) {
    std::fprintf(out, "input %lx output %lx\n", input, output);
  } else {
    std::fprintf(out, "no console\n");
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
