// A cross build runs the programs it makes under an emulator (qemu-user):
// the tests start the built program through it, and leave out what an
// emulated process cannot show (its own system calls to strace, its heap
// to valgrind, the signals the emulator keeps for itself).
#ifndef MATRIX_REPORT_TESTS_SUPPORT_EMULATION_H
#define MATRIX_REPORT_TESTS_SUPPORT_EMULATION_H

#include <string>
#include <vector>

#include <gtest/gtest.h>

// Whether this build's programs run under an emulator.
bool emulated_build();

// The command line that runs `program` with `arguments`: the program
// itself, or in an emulated build the emulator's command line before it.
std::vector<std::string> program_command(const std::string& program,
                                         const std::vector<std::string>& arguments = {});

// The same for the shell: its words, each quoted, on one line.
std::string program_command_line(const std::string& program);

// The name that /proc/<pid>/comm gives a process started by
// program_command(program): the file name of the program, or of the
// emulator in an emulated build.
std::string process_name_of(const std::string& program);

// Ends the test (or its SetUp) as skipped in an emulated build, with
// `reason`: what no emulated process can show, whatever is installed, so
// CI=true does not make a failure of it as it does of a missing real part
// (tests/support/real_part.h). A native build runs the test in full.
#define SKIP_UNDER_EMULATION(reason)                   \
  do {                                                 \
    if (emulated_build()) {                            \
      GTEST_SKIP() << "under emulation: " << (reason); \
    }                                                  \
  } while (false)

#endif
