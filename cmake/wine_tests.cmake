# The Windows program's tests, run on Linux under wine: a test project of
# its own (tests/wine), built for the build machine with its native compiler
# and GoogleTest, beside the cross-built matrix_report.exe. Its tests join
# this build's ctest run.
include(ExternalProject)

# A Windows helper of the tests: the console's modes, before and after a run.
add_executable(console_modes tests/wine/console_modes.cpp)
target_link_libraries(console_modes PRIVATE matrix_report_warnings)
target_compile_definitions(console_modes PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX)

set(wine_tests_dir ${PROJECT_BINARY_DIR}/wine_tests)
ExternalProject_Add(wine_tests
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/tests/wine
  BINARY_DIR ${wine_tests_dir}
  CMAKE_ARGS
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
    -DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
    -DMATRIX_REPORT_EXE=$<TARGET_FILE:matrix_report>
    -DCONSOLE_MODES_EXE=$<TARGET_FILE:console_modes>
    -DMATRIX_REPORT_SOURCE=${PROJECT_SOURCE_DIR}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  DEPENDS matrix_report console_modes)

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

# The program runs on a bare Windows: it needs no DLL beyond the system's.
add_test(NAME windows_program_needs_only_system_dlls
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DPROGRAM=$<TARGET_FILE:matrix_report>
          -P ${PROJECT_SOURCE_DIR}/cmake/check_imports.cmake)

# The ZIP for Windows users, packed as the package step packs it.
add_test(NAME windows_zip_holds_program_licence_example_and_readme
  COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
          -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUT=${PROJECT_BINARY_DIR}/zip_test
          -P ${PROJECT_SOURCE_DIR}/cmake/check_windows_zip.cmake)
