/* The system calls of a whole matrix_report run with no terminal, and
 * nothing else: the same calls in the same order, with no reading of
 * numbers and no report. It looks at the three standard handles, ignores
 * SIGPIPE and SIGXFSZ, looks for a terminal on standard output and for the
 * process's own, puts in the break key's handler, opens the input and looks
 * at it, looks for the result file, opens it, looks at it and empties it,
 * reads the input in 128-byte blocks (putting in the twelve termination
 * handlers where the run shows its first screen bytes), writes RESULT_BYTES
 * bytes to the result file in 128-byte blocks, closes it, writes
 * SCREEN_BYTES bytes to standard output at once and takes the break key's
 * handler out. bench/whole_run.sh times it beside minimal_process: what is
 * left between the two is the price of the calls alone, what is left
 * between it and matrix_report the price of the program's own work.
 *
 * Usage: system_calls_only RESULT_BYTES SCREEN_BYTES (each at most 65536) */
#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

static char bytes[65536];

static void on_signal(int signal_number) { (void)signal_number; }

static void set_action(int signal_number, void (*handler)(int), int all_blocked) {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  if (all_blocked) {
    sigfillset(&action.sa_mask);
  } else {
    sigemptyset(&action.sa_mask);
  }
  action.sa_flags = handler == SIG_IGN || handler == SIG_DFL ? 0 : SA_RESTART;
  sigaction(signal_number, &action, NULL);
}

int main(int argc, char** argv) {
  static const int ending_signals[] = {SIGHUP,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,
                                       SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,   SIGPWR,  SIGSTKFLT};
  if (argc != 3) return 2;
  const long result_bytes = atol(argv[1]);
  const long screen_bytes = atol(argv[2]);
  if (result_bytes < 0 || result_bytes > (long)sizeof bytes || screen_bytes < 0 ||
      screen_bytes > (long)sizeof bytes) {
    return 2;
  }
  struct pollfd handles[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  poll(handles, 3, 0);
  set_action(SIGPIPE, SIG_IGN, 0);
  set_action(SIGXFSZ, SIG_IGN, 0);
  struct termios settings;
  if (tcgetattr(STDOUT_FILENO, &settings) == 0) return 2;
  const int terminal = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (terminal >= 0) return 2; /* timed in a session of its own only */
  set_action(SIGINT, on_signal, 0);

  const int input = open("./ishodnii.txt", O_RDONLY | O_CLOEXEC);
  if (input < 0) return 1;
  struct stat info;
  if (fstat(input, &info) != 0) return 1;
  lstat("./rezultat.txt", &info);
  const int result = open("./rezultat.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (result < 0 || fstat(result, &info) != 0) return 1;
  if (info.st_size > 0 && ftruncate(result, 0) != 0) return 1;

  char buffer[128];
  int blocks_read = 0;
  ssize_t got;
  while ((got = read(input, buffer, sizeof buffer)) > 0) {
    if (++blocks_read == 11) {
      for (size_t i = 0; i < sizeof ending_signals / sizeof ending_signals[0]; ++i) {
        set_action(ending_signals[i], on_signal, 1);
      }
    }
  }
  if (got < 0) return 1;
  for (long done = 0; done < result_bytes;) {
    const long left = result_bytes - done;
    const long size = left < 128 ? left : 128;
    if (write(result, bytes + done, (size_t)size) != size) return 1;
    done += size;
  }
  if (close(result) != 0) return 1;
  if (write(STDOUT_FILENO, bytes, (size_t)screen_bytes) != screen_bytes) return 1;
  set_action(SIGINT, SIG_DFL, 0);
  return 0;
}
