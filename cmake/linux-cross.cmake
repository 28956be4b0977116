# What the toolchain files of the Linux cross builds share: Debian's cross
# compiler for MATRIX_REPORT_CROSS_TRIPLET (g++-<triplet>), the target's
# libraries under /usr/<triplet>, and qemu-user (qemu-<MATRIX_REPORT_QEMU_CPU>)
# to run what the build makes: the tests, the fuzz replays and the programs
# they start. Each CPU's file sets CMAKE_SYSTEM_PROCESSOR and the two names,
# then includes this one.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${MATRIX_REPORT_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${MATRIX_REPORT_CROSS_TRIPLET}-g++)

# The target's libraries and headers only from its own tree; the build's
# tools (strip, the emulator) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${MATRIX_REPORT_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CMake puts the emulator before every program of the build that it runs
# (the tests' discovery, ctest); the tests put it before the programs they
# start (tests/support/emulation.h). -L: where the target's loader and
# shared libraries are, as Debian's cross packages install them.
find_program(MATRIX_REPORT_QEMU qemu-${MATRIX_REPORT_QEMU_CPU})
if(NOT MATRIX_REPORT_QEMU)
  message(FATAL_ERROR "qemu-${MATRIX_REPORT_QEMU_CPU} is not installed: this build runs its "
                      "tests under it (apt-get install qemu-user)")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${MATRIX_REPORT_QEMU} -L /usr/${MATRIX_REPORT_CROSS_TRIPLET})
