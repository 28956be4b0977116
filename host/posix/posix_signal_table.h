// The signals that the POSIX host's terminal settings must survive, by
// what their default action does to the process. Internal to host/.
//
// Not listed, on purpose:
//   SIGINT           the break key's own (posix_process.cpp);
//   SIGPIPE, SIGXFSZ ignored from start_process on: a lost reader or a
//                    size limit fails the write instead;
//   SIGKILL, SIGSTOP cannot be caught;
//   SIGCONT          continues the process (posix_settings.cpp watches it);
//   SIGCHLD, SIGURG, SIGWINCH  ignored by default, as are the BSDs' and
//                    macOS's SIGINFO and SIGIO.
// The real-time signals end the process too; their numbers are known only
// at run time (SIGRTMIN is not a constant), so they are added there.
#ifndef MATRIX_REPORT_HOST_POSIX_POSIX_SIGNAL_TABLE_H
#define MATRIX_REPORT_HOST_POSIX_POSIX_SIGNAL_TABLE_H

#include <csignal>

// Signals whose default action ends the process, with or without a core
// file, that a user or the system sends ...
constexpr int sent_ending_signals[] = {
    SIGHUP,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
// SIGPOLL ends the process; on Linux SIGIO is the same signal. The BSDs
// and macOS have no SIGPOLL, and their SIGIO is ignored by default: a
// guard there would put the settings back and let the run go on.
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};

// ... and those that a fault of the program itself raises.
constexpr int fault_signals[] = {SIGTRAP, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGSYS};

// Room for every signal number the guards meet, real-time ones included.
// NSIG is no POSIX name, and FreeBSD's (32) leaves out its real-time
// signals (65 to 126): 129 slots hold those of Linux, FreeBSD and macOS; a
// signal numbered beyond them is left unguarded.
#if defined(NSIG) && NSIG > 129
constexpr int signal_slots = NSIG;
#else
constexpr int signal_slots = 129;
#endif

// Signals whose default action stops the process and that it can catch:
// the suspend key (SIGTSTP) and a terminal's stop for a background read or
// write (SIGTTIN, SIGTTOU).
constexpr int stopping_signals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

#endif
