# A 32-bit x86 Linux build on a 64-bit x86 Linux host, with Debian's cross
# compiler for it (g++-i686-linux-gnu). GCC's multilib (g++-multilib) would
# do as well, but Debian 12 installs it beside none of the other cross
# compilers; this one installs with them all.
#
#   cmake --preset i686   (or -DCMAKE_TOOLCHAIN_FILE=cmake/i686-linux-gnu.cmake)
#
# What it builds runs here natively, with no emulator: a 64-bit x86 kernel
# runs 32-bit x86 programs, with the loader and C library of libc6-i386 and
# the C++ library (which the tests load) of lib32stdc++6. So strace,
# valgrind and the process's system calls as the system shows them are the
# program's own, as in the 64-bit build. The system name is left as the
# host's: what the build runs (its tests among them) runs on the host.
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
# Libraries and headers of the target only from the cross compiler's tree.
set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
