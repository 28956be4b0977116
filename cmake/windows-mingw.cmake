# Cross-building the Windows program on Linux with Debian's mingw-w64: a
# console program, linked statically so that it needs no DLL beyond the
# system's own. Two settings choose the target, with the 64-bit program as
# the default:
#
#   MINGW_TRIPLE     the compilers' prefix: x86_64-w64-mingw32
#                    (g++-mingw-w64-x86-64-posix) or i686-w64-mingw32
#                    (g++-mingw-w64-i686-posix)
#   MINGW_PROCESSOR  the processor: x86_64 or i686 (by default the triple's
#                    first field); it names the ZIP (windows-PROCESSOR)
#
#   cmake --preset windows         (the 64-bit program)
#   cmake --preset windows-i686    (the 32-bit program)
set(CMAKE_SYSTEM_NAME Windows)

if(NOT MINGW_TRIPLE)
  set(MINGW_TRIPLE x86_64-w64-mingw32)
endif()
if(NOT MINGW_PROCESSOR)
  string(REGEX REPLACE "-.*" "" MINGW_PROCESSOR "${MINGW_TRIPLE}")
endif()
set(CMAKE_SYSTEM_PROCESSOR ${MINGW_PROCESSOR})
# The compiler checks' own projects read this file too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MINGW_TRIPLE MINGW_PROCESSOR)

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
# Where compile warnings are errors (the presets), the linker's are too:
# CMAKE_COMPILE_WARNING_AS_ERROR reaches only the compiler. The linker's
# --fatal-warnings passes over those on the code that link-time
# optimisation hands it, which the launcher finds in what the link says.
if(CMAKE_COMPILE_WARNING_AS_ERROR)
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,--fatal-warnings")
  set(CMAKE_CXX_LINKER_LAUNCHER sh ${CMAKE_CURRENT_LIST_DIR}/link_warnings_as_errors.sh)
endif()
