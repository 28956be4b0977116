# The build switches, the language level, and the compile flags every
# target of the project's own code shares.
#
#   BUILD_TESTING           tests/ and the fuzz replays (CTest's switch, ON)
#   MATRIX_REPORT_TESTS     tests/ (GoogleTest), when testing is on
#   MATRIX_REPORT_BENCH     bench/ (Google Benchmark)
#   MATRIX_REPORT_SANITIZE  address and undefined-behaviour sanitizers on
#                           every target (tests must pass under them)
#   MATRIX_REPORT_FUZZ      the libFuzzer targets in fuzz/ (clang only)
#   MATRIX_REPORT_STATIC    matrix_report linked fully static, libc included
#                           (off: libc stays shared, as distributions want)
#   MATRIX_REPORT_WINE_TESTS the Windows program's tests under wine, built
#                           for Linux beside the cross-built program
#                           (tests/wine; the `windows` preset)
#   MATRIX_REPORT_LTO       the program's code optimised across its files at
#                           link time in the optimised build types, where
#                           the compiler supports it (ON)
#   MATRIX_REPORT_PORTABLE_POSIX the POSIX host keeps to the calls every
#                           POSIX system has (ON where the system is not
#                           Linux; doc/porting.md)
#   MATRIX_REPORT_GTEST_SOURCE GoogleTest's sources, built here for the
#                           tests in place of an installed package (the
#                           `i686` preset: no 32-bit package exists)
#
# Tests and benchmarks are built only for the top-level project, and only
# when their packages are found; the program, its manual page, its install
# and its package need nothing but a compiler and CMake. Warnings become
# errors only where CMAKE_COMPILE_WARNING_AS_ERROR asks for it (the presets).
if(PROJECT_IS_TOP_LEVEL)
  include(CTest)
endif()
include(CMakeDependentOption)
cmake_dependent_option(MATRIX_REPORT_TESTS "Build the tests (needs GoogleTest)" ON
  "PROJECT_IS_TOP_LEVEL;BUILD_TESTING" OFF)
cmake_dependent_option(MATRIX_REPORT_BENCH "Build the benchmarks (needs Google Benchmark)" ON
  "PROJECT_IS_TOP_LEVEL" OFF)
option(MATRIX_REPORT_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
option(MATRIX_REPORT_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
option(MATRIX_REPORT_STATIC "Link matrix_report fully static, libc included" OFF)
option(MATRIX_REPORT_WINE_TESTS "Test the cross-built Windows program under wine" OFF)
option(MATRIX_REPORT_LTO "Optimise the program across its files at link time" ON)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(matrix_report_portable_default OFF)
else()
  set(matrix_report_portable_default ON)
endif()
option(MATRIX_REPORT_PORTABLE_POSIX "Keep the POSIX host to the calls every POSIX system has"
       ${matrix_report_portable_default})
set(MATRIX_REPORT_GTEST_SOURCE "" CACHE PATH
    "GoogleTest's sources, built for the tests in place of an installed package")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# File offsets and sizes of 64 bits in a 32-bit POSIX build, for every
# target (the tests' and GoogleTest's too, so that all share one off_t).
# With the C library's 32-bit calls, stat and open fail (EOVERFLOW) on a
# file of 2 GiB or more, and a run would stop at an old result file that
# large. 64-bit builds have such offsets already; the Windows and the
# WebAssembly hosts make no such calls.
if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND UNIX AND NOT EMSCRIPTEN)
  add_compile_definitions(_FILE_OFFSET_BITS=64)
endif()
if(PROJECT_IS_TOP_LEVEL AND NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

# The compilers whose command lines the flags below are written for; any
# other compiler builds the project with its own defaults.
set(matrix_report_gnu_like "$<CXX_COMPILER_ID:GNU,Clang,AppleClang>")
set(matrix_report_clang "$<CXX_COMPILER_ID:Clang,AppleClang>")
set(matrix_report_gcc "$<CXX_COMPILER_ID:GNU>")

# The project's own code builds warning-free: every target of it links
# matrix_report_warnings.
add_library(matrix_report_warnings INTERFACE)
target_compile_options(matrix_report_warnings INTERFACE
  $<${matrix_report_gnu_like}:-Wall -Wextra -Wpedantic>
  $<$<CXX_COMPILER_ID:MSVC>:/W4>)

# The sanitizers, on every target of the project that links this one (the
# libraries pass it on to what links them).
add_library(matrix_report_sanitizers INTERFACE)
if(MATRIX_REPORT_SANITIZE OR MATRIX_REPORT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    message(FATAL_ERROR "the sanitizer builds need GCC or clang")
  endif()
  # Without the dynamic-type check (vptr): on the first call through the
  # host seam it opens a pipe of the sanitizer's own to probe memory, which
  # fails the run when the process may open no more files (the refused-open
  # fault rows) and which the system-call test would count as the program's.
  target_compile_options(matrix_report_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  target_link_options(matrix_report_sanitizers INTERFACE -fsanitize=address,undefined)
endif()

# The program's own code throws and catches nothing and has nothing to
# clean up on the way. Compilers would still mark many of its functions
# for the C++ library's exception support (clang wherever a standard
# wrapper such as std::optional might throw, GCC too in an unoptimised
# build), and so link in that library's exception machinery with the
# emergency buffer that it allocates at start-up. clang's
# -fignore-exceptions, and GCC's -fno-exceptions, leave them unmarked. A
# run that must end without ending the process goes back by a long jump
# (host/host.h), which needs no unwind tables.
add_library(matrix_report_code INTERFACE)
target_compile_options(matrix_report_code INTERFACE
  $<${matrix_report_clang}:-fignore-exceptions>
  $<${matrix_report_gcc}:-fno-exceptions>)

