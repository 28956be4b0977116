// The POSIX host where the whole runs on the built program do not reach:
// whole writes through interrupted and non-blocking writes, the case-blind
// lookup's choice, and the terminal it finds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>

#include "base/run_codes.h"
#include "host/posix/posix_host.h"
#include "tests/support/case_name.h"
#include "tests/support/child_process.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/temp_dir.h"

namespace {

PosixHost posix;

std::string drain(int fd, std::size_t size) {
  std::string got;
  char chunk[4096];
  while (got.size() < size) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    got.append(chunk, static_cast<std::size_t>(n));
  }
  return got;
}

std::string text_of_size(std::size_t size) {
  std::string text(size, ' ');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 26);
  return text;
}

// A pipe that is full and non-blocking: the write must wait for room
// rather than give up.
TEST(PosixWriteAll, WaitsOnAFullNonBlockingPipe) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(fcntl(ends[1], F_SETFL, O_NONBLOCK), 0);
  const std::string filler(4096, '.');
  std::size_t filled = 0;
  for (ssize_t n; (n = ::write(ends[1], filler.data(), filler.size())) > 0;) {
    filled += static_cast<std::size_t>(n);
  }
  ASSERT_EQ(errno, EAGAIN);
  const std::string text = text_of_size(100000);
  std::string got;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    got = drain(ends[0], filled + text.size());
  });
  EXPECT_EQ(
      posix_write_all(ends[1], reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0);
  reader.join();
  EXPECT_EQ(got.substr(filled), text);
  close(ends[0]);
  close(ends[1]);
}

void on_signal(int) {}

// Writes into a full pipe interrupted by signals (no SA_RESTART), partly
// done or not at all: every byte still arrives, in order.
TEST(PosixWriteAll, GoesOnAfterInterruptedWrites) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  struct sigaction previous {};
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
  const std::string text = text_of_size(300000);
  const pthread_t writer = pthread_self();
  std::string got;
  std::thread reader([&] {
    for (int i = 0; i < 5; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      pthread_kill(writer, SIGUSR1);
    }
    got = drain(ends[0], text.size());
  });
  EXPECT_EQ(
      posix_write_all(ends[1], reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0);
  reader.join();
  sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_EQ(got, text);
  close(ends[0]);
  close(ends[1]);
}

TEST(PosixWriteAll, AGoneReaderIsReported) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  EXPECT_EQ(posix_write_all(ends[1], reinterpret_cast<const std::uint8_t*>("x"), 1), EPIPE);
  std::signal(SIGPIPE, previous);
  close(ends[1]);
}

// The error numbers of the host's table that no situation here can bring
// about (the whole system out of open files, a disk quota); every other
// entry is met by its situation in the fault tests.
TEST(PosixErrors, NumbersWithoutASituationHaveTheirCodes) {
  EXPECT_EQ(posix_error_code(ENFILE), 4);
  EXPECT_EQ(posix_error_code(EDQUOT), 101);
}

// In a child, in a folder of its own: the lookup keeps the program's form
// of the name and takes the exact entry before any other match.
TEST(PosixFiles, CaseBlindLookupPrefersTheExactName) {
  TempDir dir;
  dir.write("REZULTAT.TXT", "");
  dir.write("Rezultat.txt", "");
  const int status = run_in_child([&] {
    if (chdir(dir.path().c_str()) != 0) _exit(100);
    char found[32];
    if (!posix.find_case_blind("F:\\rezultat.txt", found, sizeof found)) _exit(101);
    if (std::strcmp(found, "F:\\REZULTAT.TXT") != 0) _exit(102);
    if (::close(::open("rezultat.txt", O_WRONLY | O_CREAT, 0600)) != 0) _exit(103);
    if (!posix.find_case_blind("F:\\rezultat.txt", found, sizeof found)) _exit(104);
    if (std::strcmp(found, "F:\\rezultat.txt") != 0) _exit(105);
    if (posix.find_case_blind("F:\\absent.txt", found, sizeof found)) _exit(106);
    if (posix.find_case_blind("F:\\rezultat.txt", found, 8)) _exit(107);
    _exit(0);
  });
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Paths named on the command line: used as they stand (a backslash is a
// byte of a name, a drive letter nothing special), as long as Linux takes
// them; a folder's entry found case-blind, the exact one first, else the
// first in byte order, by its name alone.
TEST(PosixNamedPaths, AsTheyStand) {
  TempDir dir;
  const std::string deep = std::string(120, 'd');
  std::filesystem::create_directories(dir.path() / deep);
  dir.write(deep + "/ISHODNII.TXT", "B");
  dir.write(deep + "/Ishodnii.txt", "C");
  dir.write("F:a\\b.txt", "A");
  const std::string folder = dir.file(deep);

  EXPECT_TRUE(posix.is_folder(folder));
  EXPECT_TRUE(posix.is_folder(folder + "/"));
  EXPECT_FALSE(posix.is_folder(dir.file("F:a\\b.txt")));
  EXPECT_FALSE(posix.is_folder(dir.file("absent")));

  char found[32];
  ASSERT_TRUE(posix.find_in_folder(folder, "ishodnii.txt", found, sizeof found));
  EXPECT_STREQ(found, "ISHODNII.TXT");
  dir.write(deep + "/ishodnii.txt", "D");
  ASSERT_TRUE(posix.find_in_folder(folder, "ishodnii.txt", found, sizeof found));
  EXPECT_STREQ(found, "ishodnii.txt");
  EXPECT_FALSE(posix.find_in_folder(folder, "ishodnii.txt", found, 12)) << "no room for the zero";
  EXPECT_FALSE(posix.find_in_folder(folder, "absent.txt", found, sizeof found));
  EXPECT_FALSE(posix.find_in_folder(dir.file("F:a\\b.txt"), "x", found, sizeof found));

  HostHandle handle = no_host_handle;
  ASSERT_EQ(posix.open_read_path(dir.file("F:a\\b.txt"), handle), 0);
  std::uint8_t byte = 0;
  std::size_t got = 0;
  EXPECT_EQ(posix.read(handle, &byte, 1, got), 0);
  EXPECT_EQ(byte, 'A');
  EXPECT_EQ(posix.close(handle), 0);
  ASSERT_EQ(posix.open_read_path(folder + "/Ishodnii.txt", handle), 0) << "longer than a name";
  EXPECT_EQ(posix.close(handle), 0);
  EXPECT_EQ(posix.open_read_path(folder, handle), code_access_denied);
  EXPECT_EQ(posix.open_read_path(dir.file("absent.txt"), handle), code_file_not_found);
  EXPECT_EQ(posix.open_read_path(dir.file("absent/x.txt"), handle), code_path_not_found);
  EXPECT_EQ(posix.open_read_path(std::string(5000, 'x'), handle), ENAMETOOLONG);
}

// A file the host has open for reading is refused for writing under any
// name that leads to it, and left whole; the guard goes with the handle.
// Other files are emptied as always. In a child, in a folder of its own.
struct WriteName {
  const char* name;
  void (*link)();       // makes "out.txt" in the folder that holds "in.txt"
  bool leads_to_input;  // else out.txt is a file of its own
};

void same_name() {}
void hard_link() {
  if (::link("in.txt", "out.txt") != 0) _exit(90);
}
void symbolic_link() {
  if (::symlink("in.txt", "out.txt") != 0) _exit(90);
}
void other_file() {
  if (::symlink("other.txt", "out.txt") != 0) _exit(90);
}

void PrintTo(const WriteName& row, std::ostream* out) { *out << row.name; }

constexpr std::array write_names = {
    WriteName{"same_name", same_name, true},
    WriteName{"hard_link", hard_link, true},
    WriteName{"symbolic_link", symbolic_link, true},
    WriteName{"link_to_other_file", other_file, false},
};

class PosixOpenWrite : public ::testing::TestWithParam<WriteName> {};

TEST_P(PosixOpenWrite, NeverEmptiesAFileOpenForReading) {
  const WriteName& row = GetParam();
  TempDir dir;
  dir.write("in.txt", "the input");
  dir.write("other.txt", "another file");
  const int status = run_in_child([&] {
    if (chdir(dir.path().c_str()) != 0) _exit(100);
    row.link();
    const char* out = row.link == same_name ? "F:\\in.txt" : "F:\\out.txt";
    HostHandle reading = no_host_handle;
    HostHandle writing = no_host_handle;
    if (posix.open_read("F:\\in.txt", reading) != 0) _exit(101);
    const std::uint16_t code = posix.open_write(out, writing);
    if (!row.leads_to_input) _exit(code == 0 ? 0 : 102);
    if (code != code_access_denied || writing != no_host_handle) _exit(103);
    if (posix.close(reading) != 0) _exit(104);
    if (posix.open_write(out, writing) != 0) _exit(105);
    _exit(0);
  });
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(WEXITSTATUS(status), 0);
  // Refused while open for reading, emptied once closed; or emptied at once.
  EXPECT_EQ(dir.read("in.txt"), row.leads_to_input ? "" : "the input");
  EXPECT_EQ(dir.read("other.txt"), row.leads_to_input ? "another file" : "");
}

INSTANTIATE_TEST_SUITE_P(Links, PosixOpenWrite, ::testing::ValuesIn(write_names), case_name);

// Standard output on a terminal is the terminal, with its size; with a
// pipe there and no terminal of its own the process has none.
TEST(PosixTerminal, FoundOnStandardOutputOrNotAtAll) {
  PseudoTerminal pty(100, 30);
  ASSERT_TRUE(pty.ok());
  int status = run_in_child([&] {
    dup2(pty.slave(), 1);
    if (!posix.open_terminal()) _exit(100);
    const TerminalSize size = posix.terminal_size();
    posix.close_terminal();
    _exit(size.width == 100 && size.height == 30 ? 0 : 101);
  });
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  status = run_in_child([&] {
    setsid();
    dup2(ends[1], 1);
    _exit(posix.open_terminal() ? 100 : 0);
  });
  close(ends[0]);
  close(ends[1]);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
