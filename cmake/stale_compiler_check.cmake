# Read before project(), while the compilers are still to be checked.
#
# A configure that stopped because a compiler was missing leaves in the
# cache what CMake's compiler check wrote before it gave up: the executable
# format "Unknown", as no test program could be built to read it from. The
# next configure, with the compiler in place, would keep that value, see a
# format whose run paths cannot be edited at install time, and plan an
# install that takes a relinked program which no build makes. The value is
# dropped whenever a compiler is still to be checked (its record under
# CMakeFiles/<version> is missing), so that the check sets it afresh from
# the program it builds.
set(matrix_report_compiler_records ${CMAKE_BINARY_DIR}/CMakeFiles/${CMAKE_VERSION})
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "Unknown"
   AND (NOT EXISTS ${matrix_report_compiler_records}/CMakeCCompiler.cmake
        OR NOT EXISTS ${matrix_report_compiler_records}/CMakeCXXCompiler.cmake))
  unset(CMAKE_EXECUTABLE_FORMAT CACHE)
endif()
