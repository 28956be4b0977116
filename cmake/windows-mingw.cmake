# Cross-building the Windows program on Linux with Debian's mingw-w64
# (g++-mingw-w64-x86-64-posix): a 64-bit console program, linked statically
# so that it needs no DLL beyond the system's own.
#
#   cmake --preset windows   (or -DCMAKE_TOOLCHAIN_FILE=cmake/windows-mingw.cmake)
#
# MINGW_TRIPLE may name another mingw-w64 target prefix.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

if(NOT MINGW_TRIPLE)
  set(MINGW_TRIPLE x86_64-w64-mingw32)
endif()

# The "-posix" compilers: the C++ threads model that the standard library
# needs in full; nothing else of it is used.
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ run-time libraries and the threads library linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
