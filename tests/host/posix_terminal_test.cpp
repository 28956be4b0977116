// The POSIX host's terminal settings while the screen runs, and their
// restoration.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>
#include <ostream>

#include "host/posix_host.h"
#include "tests/runtime/child_process.h"
#include "tests/runtime/pseudo_terminal.h"
#include "tests/support/case_name.h"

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

// ---- Termination signals -------------------------------------------------

struct SignalCase {
  const char* name;
  int signal;
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << "SIG" << c.name; }

constexpr std::array signal_cases = {
    SignalCase{"TERM", SIGTERM},
    SignalCase{"HUP", SIGHUP},
    SignalCase{"QUIT", SIGQUIT},
};

class TerminationSignal : public testing::TestWithParam<SignalCase> {};

TEST_P(TerminationSignal, RestoresAndStillEndsTheProcessBySignal) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  const termios before = settings_of(pty.slave());
  const int signal_number = GetParam().signal;
  const int status = run_in_child([&] {
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    if (!adjust_terminal(pty.slave())) _exit(101);
    raise(signal_number);
    _exit(102);
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), signal_number);
  EXPECT_TRUE(same_settings(settings_of(pty.slave()), before));
}

INSTANTIATE_TEST_SUITE_P(Terminal, TerminationSignal, testing::ValuesIn(signal_cases), case_name);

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

}  // namespace
