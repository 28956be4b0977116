# GoogleTest built inside this build tree from the sources in
# MATRIX_REPORT_GTEST_SOURCE (Debian's libgtest-dev installs them in
# /usr/src/googletest): the tests' GTest::gtest and GTest::gtest_main,
# compiled with this build's compiler and flags.
if(NOT EXISTS ${MATRIX_REPORT_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "MATRIX_REPORT_GTEST_SOURCE: no GoogleTest sources in "
                      "${MATRIX_REPORT_GTEST_SOURCE}")
endif()
# Only the test library, never installed; its options take these values.
set(CMAKE_POLICY_DEFAULT_CMP0077 NEW)
set(BUILD_GMOCK OFF)
set(INSTALL_GTEST OFF)
add_subdirectory(${MATRIX_REPORT_GTEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
unset(CMAKE_POLICY_DEFAULT_CMP0077)
# Its own warnings are not this project's to make errors of.
set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
set(GTest_FOUND TRUE)
