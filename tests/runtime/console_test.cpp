// The console: the screen stream on a display, the break key, and where
// the screen goes on a host with or without a terminal.
#include "runtime/console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <ostream>
#include <string>
#include <string_view>

#include "host/host.h"
#include "runtime/frame.h"
#include "tests/runtime/screen_text.h"
#include "tests/support/case_name.h"
#include "tests/support/child_process.h"
#include "tests/support/memory_display.h"
#include "tests/support/memory_host.h"
#include "tests/support/pseudo_terminal.h"
#include "textio/field_write.h"
#include "textio/text_stream.h"

namespace {

#define ESC "\x1b"

// ---- On a terminal of the memory host ------------------------------------

// The run ends on the memory host, by unwinding.
MemoryHost memory;

class ConsoleOnGrid : public testing::Test {
 protected:
  ConsoleOnGrid() {
    io_status = 0;
    memory.reset();
    memory.attach_terminal(80, 25);
    use_host(memory);
    start_screen();
    clear_screen();
  }
  ~ConsoleOnGrid() override {
    stop_screen();
    use_platform_host();
    break_requested = 0;
  }

  // Runs `statement`; yields the status the run ended with, or -1.
  template <typename Statement>
  int end_status(Statement statement) {
    return contain_run(statement);
  }

  // What the terminal shows now.
  const MemoryDisplay& display() {
    shown_ = MemoryDisplay{80, 25};
    show_terminal_bytes(shown_, memory.terminal_bytes());
    return shown_;
  }

 private:
  MemoryDisplay shown_{80, 25};
};

TEST_F(ConsoleOnGrid, LineStatementOnScreenShowsAtTopLeft) {
  write_string(screen, "left from before the clear below", 0);
  end_statement(screen);
  clear_screen();
  write_string(screen, "Sliwkom bolwaja matritsa!!!!!", 0);
  write_line_end(screen);
  EXPECT_EQ(io_status, 0);
  EXPECT_EQ(screen_text(display()), "Sliwkom bolwaja matritsa!!!!!");
  EXPECT_EQ(display().cursor_col(), 1);
  EXPECT_EQ(display().cursor_row(), 2);
}

TEST_F(ConsoleOnGrid, NoBreakNoEnd) {
  EXPECT_EQ(end_status([] { check_break(); }), -1);
  EXPECT_EQ(end_status([] { screen_write(bytes_of("ab"), 2); }), -1);
  EXPECT_EQ(screen_text(display()), "ab");
}

// The statement is shown whole, the mark continues its open line, and the
// run ends with 255 and the flag cleared.
TEST_F(ConsoleOnGrid, BreakShowsStatementThenMarkAndEndsWith255) {
  write_string(screen, "1,", 0);
  end_statement(screen);
  break_requested = 1;
  const int status = end_status([] {
    write_string(screen, "2,", 0);
    end_statement(screen);
  });
  EXPECT_EQ(status, 255);
  EXPECT_EQ(break_requested, 0);
  EXPECT_EQ(screen_text(display()), "1,2,^C");
  EXPECT_EQ(display().cursor_col(), 1);
  EXPECT_EQ(display().cursor_row(), 2);
}

// A break still pending when a run-time error's end closes the screen
// wins: status 255 rather than the error's code.
TEST_F(ConsoleOnGrid, BreakPendingAtRunErrorEndsWith255) {
  write_string(screen, "open line", 0);
  break_requested = 1;
  const int status = end_status([] { run_error(2, ErrorAddress{0, 0x10}, 1); });
  EXPECT_EQ(status, 255);
  EXPECT_EQ(screen_text(display()), "open line^C");
}

// ---- On the host ---------------------------------------------------------

enum class Output { pipe, terminal };

struct TargetCase {
  const char* name;
  Output output;              // what standard output is
  bool controlling_terminal;  // whether the process has one
  std::string_view terminal;  // what the terminal receives
  std::string_view standard_output;
};

void PrintTo(const TargetCase& c, std::ostream* out) { *out << c.name; }

// Each run: the screen is cleared, shows "abc" LF "def", and the run ends
// with error 2 at 0000:001A, whose report follows on standard output. On a
// terminal the report comes after the settings are back, so its line end is
// translated as usual.
constexpr std::array target_cases{
    TargetCase{"no_terminal_gives_plain_bytes_then_report", Output::pipe, false, "",
               "abc\ndefRuntime error 002 at 0000:001A.\r\n"},
    TargetCase{"standard_output_terminal", Output::terminal, false,
               ESC "[H" ESC "[2Jabc\ndefRuntime error 002 at 0000:001A.\r\r\n", ""},
    TargetCase{"redirected_output_holds_only_the_report", Output::pipe, true,
               ESC "[H" ESC "[2Jabc\ndef", "Runtime error 002 at 0000:001A.\r\n"},
};

std::string read_all(int fd) {
  std::string text;
  char chunk[256];
  ssize_t got;
  while ((got = read(fd, chunk, sizeof chunk)) > 0)
    text.append(chunk, static_cast<std::size_t>(got));
  return text;
}

void take_controlling_terminal(const PseudoTerminal& pty) {
  setsid();
  if (ioctl(pty.slave(), TIOCSCTTY, 0) != 0) _exit(120);
}

bool same_settings(int fd, const termios& expected) {
  termios now{};
  return tcgetattr(fd, &now) == 0 && now.c_iflag == expected.c_iflag &&
         now.c_oflag == expected.c_oflag && now.c_lflag == expected.c_lflag &&
         now.c_cflag == expected.c_cflag;
}

class ScreenTarget : public testing::TestWithParam<TargetCase> {};

TEST_P(ScreenTarget, ScreenAndReportGoWhereTheyBelong) {
  const TargetCase& c = GetParam();
  PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  termios before{};
  ASSERT_EQ(tcgetattr(pty.slave(), &before), 0);
  int out[2];
  ASSERT_EQ(pipe(out), 0);

  const int status = run_in_child([&] {
    if (c.controlling_terminal) {
      take_controlling_terminal(pty);
    } else {
      setsid();  // and no terminal of its own
    }
    dup2(c.output == Output::terminal ? pty.slave() : out[1], 1);
    start_runtime();
    start_screen();
    clear_screen();
    screen_write(bytes_of("abc\ndef"), 7);
    run_error(2, ErrorAddress{0, 0x1A}, 1);
  });
  close(out[1]);

  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(read_all(out[0]), c.standard_output);
  EXPECT_EQ(pty.read_output(c.terminal.empty() ? 100 : 1000), c.terminal);
  EXPECT_TRUE(same_settings(pty.slave(), before));
  close(out[0]);
}

INSTANTIATE_TEST_SUITE_P(Console, ScreenTarget, testing::ValuesIn(target_cases), case_name);

// ---- The break key on a terminal -----------------------------------------

bool line_waiting(int fd, int wait_ms) {
  pollfd ready{fd, POLLIN, 0};
  return poll(&ready, 1, wait_ms) > 0 && (ready.revents & POLLIN) != 0;
}

// The key comes through the terminal itself: typed keys, then the
// interrupt key (byte 3), which the terminal turns into SIGINT for the
// process. Neither the keys nor "^C" may be echoed by the terminal, the
// statement is shown whole, and the keys typed ahead are gone.
TEST(Console, InterruptKeyOnTerminal) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  termios before{};
  ASSERT_EQ(tcgetattr(pty.slave(), &before), 0);

  const int status = run_in_child([&] {
    take_controlling_terminal(pty);
    dup2(pty.slave(), 1);
    start_runtime();
    start_screen();
    clear_screen();
    const std::string_view keys = "typed\r\x03";
    if (write(pty.master(), keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
      _exit(111);
    }
    for (int waited = 0; !break_requested; ++waited) {
      if (waited == 2000) _exit(112);
      usleep(1000);
    }
    if (!line_waiting(pty.slave(), 1000)) _exit(113);  // the keys must be there to discard
    screen_write(bytes_of("statement\r\n"), 11);
    _exit(114);
  });

  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 255);
  EXPECT_EQ(pty.read_output(), ESC "[H" ESC "[2Jstatement\r\n^C\r\n");
  EXPECT_TRUE(same_settings(pty.slave(), before));
  EXPECT_FALSE(line_waiting(pty.slave(), 0)) << "the keys typed ahead are still there";
}

}  // namespace
