/*
 * Opens both ends of a pseudo-terminal, gives the slave known settings and a size, and collects
 * what arrives at the master. A failed step leaves the constructor early with slave_ still -1, so
 * ok() is false and the destructor closes only what was opened.
 */
#include "tests/support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

PseudoTerminal::PseudoTerminal(int width, int height) {
  // O_NOCTTY keeps the terminal from becoming the test process's own controlling terminal.
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
  const char* name = ptsname(master_);
  if (name == nullptr) return;
  slave_path_ = name;
  slave_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) return;
  termios settings{};
  if (tcgetattr(slave_, &settings) == 0) {
    // A fresh pseudo-terminal already has these; they are set so that the
    // tests see a change whatever the system's defaults.
    settings.c_oflag |= OPOST | ONLCR;
    settings.c_lflag |= ECHO | ECHOCTL | ISIG | ICANON;
    settings.c_lflag &= ~static_cast<tcflag_t>(NOFLSH);
    tcsetattr(slave_, TCSANOW, &settings);
  }
  winsize size{};
  size.ws_col = static_cast<unsigned short>(width);
  size.ws_row = static_cast<unsigned short>(height);
  ioctl(slave_, TIOCSWINSZ, &size);
}

PseudoTerminal::~PseudoTerminal() {
  if (slave_ >= 0) close(slave_);
  if (master_ >= 0) close(master_);
}

std::string PseudoTerminal::read_output(int wait_ms) {
  std::string output;
  pollfd ready{master_, POLLIN, 0};
  int wait = wait_ms;
  // The full wait applies only to the first chunk; afterwards 50 ms of silence ends the reading.
  while (poll(&ready, 1, wait) > 0 && (ready.revents & POLLIN) != 0) {
    char chunk[512];
    const ssize_t got = read(master_, chunk, sizeof chunk);
    if (got <= 0) break;
    output.append(chunk, static_cast<std::size_t>(got));
    wait = 50;
  }
  return output;
}
