// The terminal's settings while the screen runs, on a terminal that a
// shell's job control shares out, and their restoration on every way out.
//
// The screen's settings are in place exactly while the run is in its
// terminal's foreground process group:
//   - applied when the screen starts, and again when the process is
//     continued (SIGCONT) in the foreground;
//   - put back when the run ends, before the process stops (SIGTSTP,
//     SIGTTIN, SIGTTOU), when it is continued in the background, and before
//     any signal whose default action ends the process ends it, by that
//     same signal.
// A run in the background neither changes the settings nor discards the
// keys typed ahead, so no call of its own makes the terminal stop it; its
// writes are any program's (a terminal set to `tostop` stops it there).
// Every change is made with SIGTTOU blocked: a put-back that finds the run
// in the background (after an uncatchable SIGSTOP and `bg`) then goes
// through instead of stopping the process.
//
// The handlers for the ending and stopping signals are in place only while
// the screen's settings are; otherwise those signals keep the actions the
// process had, and a signal ignored then (SIGHUP under nohup) stays
// ignored. Every function that a handler reaches makes async-signal-safe
// calls only.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>

#include "host/posix/posix_host.h"
#include "host/posix/posix_signal_table.h"

namespace {

// The terminal whose settings are looked after, -1 when none; set before
// the continue handler goes in and cleared after it is out.
volatile std::sig_atomic_t settings_fd = -1;
// Whether the screen's settings are in place. `saved_settings` is written
// only while this is 0 and read only while it is 1.
volatile std::sig_atomic_t applied = 0;
termios saved_settings;

// The actions the guarded signals had before their handlers went in, by
// signal number, and which signals have a handler of this file in place.
// sigaction stores the previous action here in the same call that puts the
// handler in, so a handler that runs at once finds it already.
struct sigaction kept_actions[signal_slots];
bool guarded[signal_slots];
struct sigaction previous_continue;
bool continue_watched = false;
// With no terminal the ending signals are watched for good, so that they
// hand over the screen's gathered bytes (watch_termination_signals).
bool ending_watched_for_good = false;

// ---- Signal sets -------------------------------------------------------------

// The table's ending signals and the real-time ones.
template <typename Visit>
void for_each_ending_signal(Visit visit) {
  for (const int signal_number : sent_ending_signals) visit(signal_number);
  for (const int signal_number : fault_signals) visit(signal_number);
#ifdef SIGRTMIN
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX && signal_number < signal_slots;
       ++signal_number) {
    visit(signal_number);
  }
#endif
}

template <typename Visit>
void for_each_guarded_signal(Visit visit) {
  for_each_ending_signal(visit);
  for (const int signal_number : stopping_signals) visit(signal_number);
}

// Every signal whose handler changes the settings: each such handler runs
// with all of them blocked, so none interleaves with another.
sigset_t guarded_set() {
  sigset_t set;
  sigemptyset(&set);
  for_each_guarded_signal([&](int signal_number) { sigaddset(&set, signal_number); });
  sigaddset(&set, SIGCONT);
  return set;
}

// The signals that move the run between foreground, background and stopped.
// The program's own thread blocks them while it applies or puts back the
// settings; the ending signals stay open, so that one of them still ends a
// run whose settings call waits for the terminal (held by the stop key).
sigset_t job_set() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal_number : stopping_signals) sigaddset(&set, signal_number);
  sigaddset(&set, SIGCONT);
  return set;
}

sigset_t block(const sigset_t& set) {
  sigset_t previous;
  sigprocmask(SIG_BLOCK, &set, &previous);
  return previous;
}

void unblock(int signal_number) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal_number);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// ---- Low-level terminal handling -----------------------------------------

// In the foreground process group, or on a terminal that is not the
// process's controlling terminal (no job control, no foreground to be in).
bool in_foreground(int fd) {
  const pid_t group = tcgetpgrp(fd);
  return group < 0 || group == getpgrp();
}

void set_settings(int fd, int when, const termios& settings) {
  sigset_t ttou;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  const sigset_t previous = block(ttou);
  while (tcsetattr(fd, when, &settings) != 0 && errno == EINTR) {
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

// ---- The guards ------------------------------------------------------------

void on_ending_signal(int signal_number);
void on_stopping_signal(int signal_number);
void on_continue(int signal_number);

bool is_stopping(int signal_number) {
  for (const int stopping : stopping_signals) {
    if (stopping == signal_number) return true;
  }
  return false;
}

bool is_sent_ending(int signal_number) {
  for (const int sent : sent_ending_signals) {
    if (sent == signal_number) return true;
  }
  return false;
}

// The mask every handler runs with, made once before the first handler
// goes in. (A plain flag, not a function-local static: the latter's guard
// brings the exception machinery and its start-up allocation along.)
sigset_t handler_mask_set;
bool handler_mask_made = false;

const sigset_t& handler_mask() {
  if (!handler_mask_made) {
    handler_mask_set = guarded_set();
    handler_mask_made = true;
  }
  return handler_mask_set;
}

// SA_RESTART: a read or write that a stop or a continue interrupts goes on.
// The handler goes in and the previous action comes out in one call; one
// that was ignored is put straight back (and the handler, should it run
// meanwhile, ends in that same ignoring action).
void guard(int signal_number) {
  if (guarded[signal_number]) return;
  struct sigaction action {};
  action.sa_handler = is_stopping(signal_number) ? on_stopping_signal : on_ending_signal;
  action.sa_mask = handler_mask();
  action.sa_flags = SA_RESTART;
  if (sigaction(signal_number, &action, &kept_actions[signal_number]) != 0) return;
  if (kept_actions[signal_number].sa_handler == SIG_IGN) {
    sigaction(signal_number, &kept_actions[signal_number], nullptr);
    return;
  }
  guarded[signal_number] = true;
}

// The action the signal had before its handler went in.
void put_back_previous_action(int signal_number) {
  sigaction(signal_number, &kept_actions[signal_number], nullptr);
}

void install_guards() { for_each_guarded_signal(guard); }

void remove_guards() {
  for_each_guarded_signal([](int signal_number) {
    if (ending_watched_for_good && is_sent_ending(signal_number)) return;
    if (guarded[signal_number]) put_back_previous_action(signal_number);
    guarded[signal_number] = false;
  });
}

// The signal's own action again, whatever the guards' state: its handler
// runs only once the previous action has been kept, and a raise that met
// the handler once more would never end.
void take_back_action(int signal_number) {
  put_back_previous_action(signal_number);
  guarded[signal_number] = false;
}

// ---- Applying and putting back ---------------------------------------------

// The guards go in before the settings change, and out only after they are
// back, so that no ending signal finds the terminal changed with nobody to
// put it right.
void apply_in_foreground(int when) {
  const int fd = settings_fd;
  if (fd < 0 || applied || !in_foreground(fd)) return;
  termios own;
  if (tcgetattr(fd, &own) != 0) return;
  saved_settings = own;
  install_guards();
  applied = 1;
  set_settings(fd, when, screen_settings(own));
}

void put_back(int when) {
  const int fd = settings_fd;
  if (fd < 0 || !applied) return;
  set_settings(fd, when, saved_settings);
  applied = 0;
  remove_guards();
}

// ---- Handlers ----------------------------------------------------------------
//
// TCSANOW in every handler: a terminal whose output is held by the stop key
// must not keep the process from stopping or ending.

// Puts the settings back, hands over the screen's bytes gathered for
// standard output (with no terminal), and the action the signal had before
// (in the program, its default one); the signal raised again, unblocked,
// then acts at once: the process ends by it as it would have without the
// screen.
void on_ending_signal(int signal_number) {
  const int saved_errno = errno;
  put_back(TCSANOW);
  posix_platform_host().hand_over_at_end();
  take_back_action(signal_number);
  unblock(signal_number);
  raise(signal_number);
  errno = saved_errno;
}

// The process stops inside raise with the terminal's own settings, and
// goes on from there when continued: in the foreground with the screen's
// settings again, in the background without them.
void on_stopping_signal(int signal_number) {
  const int saved_errno = errno;
  put_back(TCSANOW);
  take_back_action(signal_number);
  unblock(signal_number);
  raise(signal_number);
  apply_in_foreground(TCSANOW);
  errno = saved_errno;
}

// Continued from any stop, also one that the program could not catch
// (SIGSTOP) or that the terminal made in the background.
void on_continue(int) {
  const int saved_errno = errno;
  const int fd = settings_fd;
  if (fd >= 0) {
    if (in_foreground(fd)) {
      apply_in_foreground(TCSANOW);
    } else {
      put_back(TCSANOW);
    }
  }
  errno = saved_errno;
}

void watch_continue() {
  struct sigaction action {};
  action.sa_handler = on_continue;
  action.sa_mask = handler_mask();
  action.sa_flags = SA_RESTART;
  if (sigaction(SIGCONT, nullptr, &previous_continue) != 0) return;
  if (previous_continue.sa_handler == SIG_IGN) return;
  continue_watched = sigaction(SIGCONT, &action, nullptr) == 0;
}

void stop_watching_continue() {
  if (continue_watched) sigaction(SIGCONT, &previous_continue, nullptr);
  continue_watched = false;
}

}  // namespace

// ---- Settings ------------------------------------------------------------

termios screen_settings(const termios& saved) {
  termios settings = saved;
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
  settings.c_lflag |= ISIG | NOFLSH;
  return settings;
}

// TCSADRAIN here and in restore_terminal: what was shown before is shown
// under the settings it was written for.
bool adjust_terminal(int fd) {
  if (settings_fd >= 0) return false;
  termios probe;
  if (tcgetattr(fd, &probe) != 0) return false;
  const sigset_t previous = block(job_set());
  settings_fd = fd;
  watch_continue();
  apply_in_foreground(TCSADRAIN);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return true;
}

void restore_terminal() {
  if (settings_fd < 0) return;
  const sigset_t previous = block(job_set());
  stop_watching_continue();
  put_back(TCSADRAIN);
  settings_fd = -1;
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

// The signals that a user or the system sends to end a run; a fault of the
// program's own or a real-time signal is no way out that the screen's
// gathered bytes must survive, and watching them would cost a call each.
void watch_termination_signals() {
  if (ending_watched_for_good) return;
  ending_watched_for_good = true;
  for (const int signal_number : sent_ending_signals) guard(signal_number);
}

// Keys typed ahead belong to whoever has the foreground: a run in the
// background leaves them (and a discard from there would stop it).
void discard_typed_keys(int fd) {
  const sigset_t previous = block(job_set());
  if (in_foreground(fd)) tcflush(fd, TCIFLUSH);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}
