# ctest's own settings for this build folder (CTestCustom.cmake, which
# ctest reads from the folder it tests): after every run, the skipped tests
# with the reason each gave (cmake/list_skipped_tests.cmake), so that a run
# that passes with skips says why without -V.
set(matrix_report_skip_list_command
    "\"${CMAKE_COMMAND}\" \"-DLOG=${PROJECT_BINARY_DIR}/Testing/Temporary/LastTest.log\" -P \"${CMAKE_CURRENT_LIST_DIR}/list_skipped_tests.cmake\"")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/CTestCustom.cmake CONTENT [=[
# Written by the configure (cmake/ctest_custom.cmake).
set(CTEST_CUSTOM_POST_TEST [[@matrix_report_skip_list_command@]])
]=] @ONLY)
