// The signals that the POSIX host's terminal settings must survive, by
// what their default action does to the process. Internal to host/.
//
// Not listed, on purpose:
//   SIGINT           the break key's own (posix_process.cpp);
//   SIGPIPE, SIGXFSZ ignored from start_process on: a lost reader or a
//                    size limit fails the write instead;
//   SIGKILL, SIGSTOP cannot be caught;
//   SIGCONT          continues the process (posix_settings.cpp watches it);
//   SIGCHLD, SIGURG, SIGWINCH  ignored by default.
// The real-time signals end the process too; their numbers are known only
// at run time (SIGRTMIN is not a constant), so they are added there.
#ifndef MATRIX_REPORT_HOST_POSIX_POSIX_SIGNAL_TABLE_H
#define MATRIX_REPORT_HOST_POSIX_POSIX_SIGNAL_TABLE_H

#include <csignal>

// Signals whose default action ends the process, with or without a core
// file, that a user or the system sends ...
constexpr int sent_ending_signals[] = {
    SIGHUP,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
#ifdef SIGIO
    SIGIO,
#endif
#if defined(SIGPOLL) && (!defined(SIGIO) || SIGPOLL != SIGIO)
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

// Signals whose default action stops the process and that it can catch:
// the suspend key (SIGTSTP) and a terminal's stop for a background read or
// write (SIGTTIN, SIGTTOU).
constexpr int stopping_signals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

#endif
