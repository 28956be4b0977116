// console_probe: the console on a real terminal, for the tmux tests.
//
//   console_probe [--ready FILE] [--hold] [--loop] [HAND-OVER...]
//
// Starts the run and the screen, clears it, and hands each HAND-OVER to the
// screen as one hand-over. A HAND-OVER is text with the escapes \r \n \b \a
// \\ and \xHH. Then:
//   --ready FILE  writes the process id to FILE;
//   --hold        waits for SIGUSR1 (at most 30 seconds);
//   --loop        shows numbered lines through the screen stream until the
//                 break key ends the run (at most 30 seconds);
// and ends the run normally, with status 0.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "runtime/console.h"
#include "runtime/frame.h"
#include "textio/field_write.h"
#include "textio/text_stream.h"

namespace {

constexpr int time_limit_seconds = 30;

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string decode(const char* text) {
  std::string bytes;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != '\\' || p[1] == '\0') {
      bytes += *p;
      continue;
    }
    ++p;
    switch (*p) {
      case 'r':
        bytes += '\r';
        break;
      case 'n':
        bytes += '\n';
        break;
      case 'b':
        bytes += '\b';
        break;
      case 'a':
        bytes += '\a';
        break;
      case 'x':
        if (hex_digit(p[1]) >= 0 && hex_digit(p[2]) >= 0) {
          bytes += static_cast<char>(hex_digit(p[1]) * 16 + hex_digit(p[2]));
          p += 2;
          break;
        }
        bytes += "\\x";
        break;
      default:
        bytes += *p;
        break;
    }
  }
  return bytes;
}

void write_ready(const char* path) {
  const std::string temporary = std::string(path) + ".part";
  FILE* file = std::fopen(temporary.c_str(), "w");
  if (file == nullptr) return;
  std::fprintf(file, "%d\n", static_cast<int>(getpid()));
  std::fclose(file);
  std::rename(temporary.c_str(), path);
}

void hold(const sigset_t& wake) {
  const timespec limit{time_limit_seconds, 0};
  sigtimedwait(&wake, nullptr, &limit);
}

// Lines of 64 characters, one statement each, as the report shows them.
void loop(const char* ready) {
  const std::time_t start = std::time(nullptr);
  for (long n = 1; std::time(nullptr) - start < time_limit_seconds; ++n) {
    char line[80];
    std::snprintf(line, sizeof line,
                  "line %06ld ....................................................", n);
    write_string(screen, line, 0);
    write_line_end(screen);
    if (n == 20 && ready != nullptr) write_ready(ready);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Blocked from the start, so that a SIGUSR1 sent early is not lost.
  sigset_t wake;
  sigemptyset(&wake);
  sigaddset(&wake, SIGUSR1);
  sigprocmask(SIG_BLOCK, &wake, nullptr);

  start_runtime();
  start_screen();
  clear_screen();

  const char* ready = nullptr;
  bool holding = false;
  bool looping = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--ready") == 0 && i + 1 < argc) {
      ready = argv[++i];
    } else if (std::strcmp(argv[i], "--hold") == 0) {
      holding = true;
    } else if (std::strcmp(argv[i], "--loop") == 0) {
      looping = true;
    } else {
      const std::string bytes = decode(argv[i]);
      screen_write(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
  }
  if (looping) loop(ready);
  if (!looping && ready != nullptr) write_ready(ready);
  if (holding) hold(wake);
  halt_program(0);
}
