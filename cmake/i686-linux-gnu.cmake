# A 32-bit x86 Linux build on a 64-bit Linux host with GCC's multilib
# (Debian's g++-multilib): the same system, so the programs it builds run
# here and their tests with them.
#
#   cmake --preset i686   (or -DCMAKE_TOOLCHAIN_FILE=cmake/i686-linux-gnu.cmake)
#
# The system name is left as the host's: this is no cross build, and what
# the build runs (its tests among them) runs on the host.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -m32)
# The 32-bit libraries, where Debian's multilib puts them.
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
