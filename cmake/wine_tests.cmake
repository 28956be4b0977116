# The Windows program's tests, run on Linux under wine: a test project of
# its own (tests/wine), built for the build machine with its native compiler
# and GoogleTest, beside the cross-built matrix_report.exe. Its tests join
# this build's ctest run.
include(ExternalProject)

# A Windows helper of the tests: the console's modes, before and after a run.
add_executable(console_modes tests/wine/console_modes.cpp)
target_link_libraries(console_modes PRIVATE matrix_report_warnings)
target_compile_definitions(console_modes PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX)

# A Windows helper of the tests: Ctrl-Break, which no key of a terminal
# gives, handed to a program it runs on its console.
add_executable(console_break tests/wine/console_break.cpp)
target_link_libraries(console_break PRIVATE matrix_report_warnings)
target_compile_definitions(console_break PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX)

# A Windows test of its own, without GoogleTest: the host's error table,
# for the errors that no situation under wine gives.
add_executable(windows_error_table_test tests/wine/windows_error_table_test.cpp
                                        host/windows/windows_errors.cpp)
matrix_report_include_folder(windows_error_table_test PRIVATE host)
target_link_libraries(windows_error_table_test PRIVATE matrix_report::base matrix_report_warnings)
target_compile_definitions(windows_error_table_test PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX)

# The tests' wine prefix is of the program's own width: the 32-bit program
# runs in a 32-bit prefix, as on a 32-bit Windows, with nothing 64-bit
# beside it.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(wine_arch win32)
else()
  set(wine_arch win64)
endif()

set(wine_tests_dir ${PROJECT_BINARY_DIR}/wine_tests)
ExternalProject_Add(wine_tests
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/tests/wine
  BINARY_DIR ${wine_tests_dir}
  CMAKE_ARGS
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
    -DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
    -DMATRIX_REPORT_EXE=$<TARGET_FILE:matrix_report>
    -DCONSOLE_MODES_EXE=$<TARGET_FILE:console_modes>
    -DCONSOLE_BREAK_EXE=$<TARGET_FILE:console_break>
    -DMATRIX_REPORT_SOURCE=${PROJECT_SOURCE_DIR}
    -DWINE_ARCH=${wine_arch}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  DEPENDS matrix_report console_modes console_break)

# ctest reads the test project's tests once it has been built; before that
# a single failing test says so.
enable_testing()
set(wine_tests_include ${PROJECT_BINARY_DIR}/wine_tests_include.cmake)
file(WRITE ${wine_tests_include}
  "if(EXISTS \"${wine_tests_dir}/CTestTestfile.cmake\")\n"
  "  include(\"${wine_tests_dir}/CTestTestfile.cmake\")\n"
  "else()\n"
  "  add_test(wine_tests_not_built \"${CMAKE_COMMAND}\" -E false)\n"
  "endif()\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${wine_tests_include})

# Run under wine in the test project's shared prefix, which its setup test
# makes; without wine that test says so and this one skips, saying why on
# a line that ctest's skip expression finds. Its output goes through a
# file: wine's own helper processes, started by the first program in the
# prefix, keep a pipe open until the wine server stops.
add_test(NAME windows_error_table
  COMMAND sh -c "command -v wine >/dev/null || { echo 'skipped: wine is not installed'; exit 77; }
                 wine \"$0\" >\"$1\" 2>&1 </dev/null
                 status=$?
                 cat \"$1\"
                 exit $status"
          $<TARGET_FILE:windows_error_table_test> ${PROJECT_BINARY_DIR}/windows_error_table.out)
set_tests_properties(windows_error_table PROPERTIES
  FIXTURES_REQUIRED wine_prefix
  SKIP_RETURN_CODE 77 SKIP_REGULAR_EXPRESSION "(^|\n)skipped: "
  ENVIRONMENT "WINEPREFIX=${wine_tests_dir}/prefix;WINEARCH=${wine_arch};WINEDEBUG=-all")

# The program runs on a bare Windows: it needs no DLL beyond the system's.
add_test(NAME windows_program_needs_only_system_dlls
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DPROGRAM=$<TARGET_FILE:matrix_report>
          -P ${PROJECT_SOURCE_DIR}/cmake/check_imports.cmake)

# The oldest Windows that the program asks for, as the README names it.
add_test(NAME windows_program_asks_for_the_windows_the_readme_names
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DPROGRAM=$<TARGET_FILE:matrix_report>
          -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/check_oldest_windows.cmake)

# The ZIP for Windows users, packed as the package step packs it.
add_test(NAME windows_zip_holds_program_licence_example_and_readme
  COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
          -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUT=${PROJECT_BINARY_DIR}/zip_test
          -P ${PROJECT_SOURCE_DIR}/cmake/check_windows_zip.cmake)
