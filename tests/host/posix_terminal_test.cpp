// The POSIX host's terminal settings while the screen runs, and their
// restoration.
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>
#include <vector>

#include "host/posix/posix_host.h"
#include "tests/support/case_name.h"
#include "tests/support/child_process.h"
#include "tests/support/emulation.h"
#include "tests/support/pseudo_terminal.h"

namespace {

termios settings_of(int fd) {
  termios settings{};
  EXPECT_EQ(tcgetattr(fd, &settings), 0);
  return settings;
}

bool same_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

constexpr tcflag_t local_bits_changed = ECHO | ECHONL | ISIG | NOFLSH;

TEST(TerminalSettings, AdjustChangesOnlyWhatTheScreenNeedsAndRestoreUndoesIt) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  const termios before = settings_of(pty.slave());

  ASSERT_TRUE(adjust_terminal(pty.slave()));
  const termios during = settings_of(pty.slave());
  EXPECT_EQ(during.c_oflag & OPOST, 0u) << "a lone line feed would become CR LF";
  EXPECT_EQ(during.c_lflag & ECHO, 0u) << "typed keys and ^C would be echoed";
  EXPECT_EQ(during.c_lflag & ECHONL, 0u);
  EXPECT_NE(during.c_lflag & NOFLSH, 0u) << "the interrupt key would discard output";
  EXPECT_NE(during.c_lflag & ISIG, 0u) << "the interrupt key would not raise SIGINT";
  EXPECT_EQ(during.c_iflag, before.c_iflag);
  EXPECT_EQ(during.c_cflag, before.c_cflag);
  EXPECT_EQ(during.c_lflag & ~local_bits_changed, before.c_lflag & ~local_bits_changed);
  EXPECT_EQ(std::memcmp(during.c_cc, before.c_cc, sizeof before.c_cc), 0);

  restore_terminal();
  EXPECT_TRUE(same_settings(settings_of(pty.slave()), before));
}

TEST(TerminalSettings, SecondAdjustAndSecondRestoreChangeNothing) {
  PseudoTerminal first;
  PseudoTerminal second;
  ASSERT_TRUE(first.ok() && second.ok());
  const termios first_before = settings_of(first.slave());
  const termios second_before = settings_of(second.slave());

  ASSERT_TRUE(adjust_terminal(first.slave()));
  EXPECT_FALSE(adjust_terminal(second.slave()));
  EXPECT_TRUE(same_settings(settings_of(second.slave()), second_before));
  restore_terminal();
  EXPECT_TRUE(same_settings(settings_of(first.slave()), first_before));

  // Someone else changes the terminal now; a second restore leaves it so.
  termios changed = first_before;
  changed.c_lflag &= ~static_cast<tcflag_t>(ICANON);
  ASSERT_EQ(tcsetattr(first.slave(), TCSANOW, &changed), 0);
  restore_terminal();
  EXPECT_TRUE(same_settings(settings_of(first.slave()), changed));
}

TEST(TerminalSettings, NoTerminalIsNotAdjusted) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  EXPECT_FALSE(adjust_terminal(pipe_ends[1]));
  close(pipe_ends[0]);
  close(pipe_ends[1]);
}

void own_handler(int) {}

TEST(TerminalSettings, RestorePutsBackThePreviousHandlers) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  struct sigaction own {};
  own.sa_handler = own_handler;
  struct sigaction old {};
  ASSERT_EQ(sigaction(SIGTERM, &own, &old), 0);
  ASSERT_TRUE(adjust_terminal(pty.slave()));
  struct sigaction during {};
  sigaction(SIGTERM, nullptr, &during);
  EXPECT_NE(during.sa_handler, own_handler);
  restore_terminal();
  struct sigaction after {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, own_handler);
  sigaction(SIGTERM, &old, nullptr);
}

// Handlers of the process's own and default actions alike come back after
// every round of the screen's settings, however often they are applied.
TEST(TerminalSettings, EveryRoundGivesBackOwnHandlersAndDefaultActions) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  constexpr std::array<int, 3> own_signals = {SIGTERM, SIGHUP, SIGUSR1};
  constexpr int default_signal = SIGQUIT;
  std::array<struct sigaction, own_signals.size()> old{};
  struct sigaction own {};
  own.sa_handler = own_handler;
  for (std::size_t i = 0; i < own_signals.size(); ++i) {
    ASSERT_EQ(sigaction(own_signals[i], &own, &old[i]), 0);
  }
  const auto handler_of = [](int signal_number) {
    struct sigaction now {};
    sigaction(signal_number, nullptr, &now);
    return now.sa_handler;
  };
  ASSERT_EQ(handler_of(default_signal), SIG_DFL);
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(adjust_terminal(pty.slave()));
    for (const int signal_number : own_signals) EXPECT_NE(handler_of(signal_number), own_handler);
    EXPECT_NE(handler_of(default_signal), SIG_DFL);
    restore_terminal();
    for (const int signal_number : own_signals) {
      EXPECT_EQ(handler_of(signal_number), own_handler) << "round " << round;
    }
    EXPECT_EQ(handler_of(default_signal), SIG_DFL) << "round " << round;
  }
  for (std::size_t i = 0; i < own_signals.size(); ++i) sigaction(own_signals[i], &old[i], nullptr);
}

// ---- Ending signals ------------------------------------------------------

struct SignalCase {
  const char* name;
  int signal;
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << "SIG" << c.name; }

// Every signal whose default action ends the process: sent, raised by a
// fault, and the first and last real-time ones (whose numbers are known
// only at run time).
std::vector<SignalCase> signal_cases() {
  return {
      {"HUP", SIGHUP},     {"QUIT", SIGQUIT}, {"TERM", SIGTERM},     {"USR1", SIGUSR1},
      {"USR2", SIGUSR2},   {"ALRM", SIGALRM}, {"VTALRM", SIGVTALRM}, {"PROF", SIGPROF},
      {"XCPU", SIGXCPU},   {"IO", SIGIO},     {"PWR", SIGPWR},       {"STKFLT", SIGSTKFLT},
      {"TRAP", SIGTRAP},   {"ABRT", SIGABRT}, {"SEGV", SIGSEGV},     {"BUS", SIGBUS},
      {"FPE", SIGFPE},     {"ILL", SIGILL},   {"SYS", SIGSYS},       {"RTMIN", SIGRTMIN},
      {"RTMAX", SIGRTMAX},
  };
}

class TerminationSignal : public testing::TestWithParam<SignalCase> {};

// The child starts as the program does, with the signal at its default
// action (a sanitizer's runtime may have put a handler of its own there).
TEST_P(TerminationSignal, RestoresAndStillEndsTheProcessBySignal) {
  const int signal_number = GetParam().signal;
  if (signal_number >= 63) {
    SKIP_UNDER_EMULATION(
        "qemu-user keeps the host's signals 63 and 64 for itself, so it cannot "
        "deliver them to the program");
  }
  PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  const termios before = settings_of(pty.slave());
  const int status = run_in_child([&] {
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    signal(signal_number, SIG_DFL);
    if (!adjust_terminal(pty.slave())) _exit(101);
    raise(signal_number);
    _exit(102);
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), signal_number);
  EXPECT_TRUE(same_settings(settings_of(pty.slave()), before));
}

INSTANTIATE_TEST_SUITE_P(Terminal, TerminationSignal, testing::ValuesIn(signal_cases()), case_name);

TEST(TerminalSettings, SignalIgnoredAtStartStaysIgnored) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  const termios before = settings_of(pty.slave());
  const int status = run_in_child([&] {
    signal(SIGHUP, SIG_IGN);
    if (!adjust_terminal(pty.slave())) _exit(101);
    raise(SIGHUP);
    restore_terminal();
    _exit(7);
  });
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_TRUE(same_settings(settings_of(pty.slave()), before));
}

// ---- Job control -----------------------------------------------------------
//
// A session of its own with the pseudo-terminal as its controlling
// terminal: the session leader plays the shell, and a child in a process
// group of its own plays the run. The shell gives the run the foreground
// or keeps it, stops it, moves the foreground and continues it; after each
// step the run says whether it has handlers in place for the ending
// signals, and the shell looks at the terminal's settings.

enum class Seen { own, screen };  // the terminal's own settings, or the screen's

struct JobCase {
  const char* name;
  bool starts_in_foreground;
  int stop_signal;  // sent by the shell; 0 for none
  bool continued_in_foreground;
  Seen while_stopped;  // when stopped
  Seen after_continue;
};

void PrintTo(const JobCase& c, std::ostream* out) { *out << c.name; }

constexpr std::array job_cases{
    JobCase{"suspend_key_then_fg", true, SIGTSTP, true, Seen::own, Seen::screen},
    JobCase{"suspend_key_then_bg", true, SIGTSTP, false, Seen::own, Seen::own},
    JobCase{"terminal_stop_then_fg", true, SIGTTOU, true, Seen::own, Seen::screen},
    JobCase{"input_stop_then_bg", true, SIGTTIN, false, Seen::own, Seen::own},
    // SIGSTOP cannot be caught: the settings stay until the continue.
    JobCase{"uncatchable_stop_then_fg", true, SIGSTOP, true, Seen::screen, Seen::screen},
    JobCase{"uncatchable_stop_then_bg", true, SIGSTOP, false, Seen::screen, Seen::own},
    JobCase{"background_then_fg", false, 0, true, Seen::own, Seen::screen},
    JobCase{"background_continued_there", false, 0, false, Seen::own, Seen::own},
};

// Exit codes of the session leader: 0 when all went as the case says, else
// the step that did not.
enum Step {
  step_none = 0,
  step_set_up = 10,
  step_after_start = 20,  // + 1: settings, + 2: handlers
  step_stop = 30,
  step_while_stopped = 40,
  step_after_continue = 50,
  step_run_ended = 60,
  step_after_end = 70,
};

const char* step_text(int code) {
  switch (code / 10 * 10) {
    case step_set_up:
      return "setting up the session";
    case step_after_start:
      return "after the start (+1 settings, +2 handlers)";
    case step_stop:
      return "stopping the run";
    case step_while_stopped:
      return "while stopped";
    case step_after_continue:
      return "after the continue (+1 settings, +2 handlers)";
    case step_run_ended:
      return "the run's own end";
    case step_after_end:
      return "after the end";
  }
  return "unknown";
}

bool has_screen_settings(int fd) {
  termios now{};
  return tcgetattr(fd, &now) == 0 && (now.c_oflag & OPOST) == 0 && (now.c_lflag & ECHO) == 0;
}

char read_byte(int fd) {
  char byte = 0;
  while (read(fd, &byte, 1) < 0 && errno == EINTR) {
  }
  return byte;
}

void write_byte(int fd, char byte) {
  while (write(fd, &byte, 1) < 0 && errno == EINTR) {
  }
}

// The run: takes the terminal when told, then answers every byte from the
// shell with 'h' while it has a handler on SIGTERM and 'd' while SIGTERM
// has its default action; 'e' ends it.
[[noreturn]] void run_side(int terminal, int from_shell, int to_shell) {
  read_byte(from_shell);
  adjust_terminal(terminal);
  for (;;) {
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    write_byte(to_shell, now.sa_handler == SIG_DFL ? 'd' : 'h');
    if (read_byte(from_shell) == 'e') break;
  }
  restore_terminal();
  _exit(0);
}

// The shell: the steps of the case, with the run's answers and the
// terminal's settings checked after each.
[[noreturn]] void shell_side(const JobCase& c, const PseudoTerminal& pty, const termios& before) {
  const int fd = pty.slave();
  // The shell itself moves the foreground from the background, as shells do.
  signal(SIGTTOU, SIG_IGN);
  if (setsid() < 0 || ioctl(fd, TIOCSCTTY, 0) != 0) _exit(step_set_up);
  int down[2];
  int up[2];
  if (pipe(down) != 0 || pipe(up) != 0) _exit(step_set_up);
  const pid_t run = fork();
  if (run < 0) _exit(step_set_up);
  if (run == 0) {
    signal(SIGTTOU, SIG_DFL);
    setpgid(0, 0);
    run_side(fd, down[0], up[1]);
  }
  setpgid(run, run);
  const auto check = [&](int step, Seen seen, char answer) {
    if (has_screen_settings(fd) != (seen == Seen::screen)) _exit(step + 1);
    if (answer != (seen == Seen::screen ? 'h' : 'd')) _exit(step + 2);
  };

  if (c.starts_in_foreground && tcsetpgrp(fd, run) != 0) _exit(step_set_up);
  write_byte(down[1], 's');
  check(step_after_start, c.starts_in_foreground ? Seen::screen : Seen::own, read_byte(up[0]));

  if (c.stop_signal != 0) {
    int status = 0;
    kill(run, c.stop_signal);
    if (waitpid(run, &status, WUNTRACED) != run || !WIFSTOPPED(status) ||
        WSTOPSIG(status) != c.stop_signal) {
      _exit(step_stop);
    }
    if (has_screen_settings(fd) != (c.while_stopped == Seen::screen)) _exit(step_while_stopped);
  }
  tcsetpgrp(fd, c.continued_in_foreground ? run : getpgrp());
  kill(run, SIGCONT);
  // The continue handler has run before the run reads the next byte.
  write_byte(down[1], 'c');
  check(step_after_continue, c.after_continue, read_byte(up[0]));

  write_byte(down[1], 'e');
  int status = 0;
  if (waitpid(run, &status, WUNTRACED) != run || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    _exit(step_run_ended);
  }
  termios after{};
  if (tcgetattr(fd, &after) != 0 || !same_settings(after, before)) _exit(step_after_end);
  _exit(step_none);
}

class JobControl : public testing::TestWithParam<JobCase> {};

TEST_P(JobControl, ScreenSettingsExactlyWhileInTheForeground) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  const termios before = settings_of(pty.slave());
  const int status = run_in_child([&] { shell_side(GetParam(), pty, before); });
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), step_none) << step_text(WEXITSTATUS(status));
}

INSTANTIATE_TEST_SUITE_P(Terminal, JobControl, testing::ValuesIn(job_cases), case_name);

}  // namespace
