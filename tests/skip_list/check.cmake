# cmake -DSOURCE=<this tree> -DBUILD=<a folder> -P check.cmake
#
# The closing list of skipped tests, as a plain `ctest` prints it in a
# folder configured with this project's ctest settings: each skipped test
# of this run, by its name without its parameter, with the reason it gave
# (a reason of two lines joined into one), and no test that passed; after a
# second run of one test, only that run's skip.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${BUILD})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE}/tests/skip_list -B ${BUILD} -DMATRIX_REPORT_SOURCE=${SOURCE}
  OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the skip-list project does not configure")
endif()

# Runs ctest in BUILD with the arguments after `expected`, the whole
# closing list.
function(expect_closing_list expected)
  execute_process(COMMAND ${CMAKE_CTEST_COMMAND} ${ARGN} WORKING_DIRECTORY ${BUILD}
                  OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "ctest ${ARGN} failed:\n${said}")
  endif()
  string(FIND "${said}" "\n${expected}" at)
  if(at EQUAL -1 OR NOT said MATCHES "and why:\n(  [^\n]*\n)*$")
    message(FATAL_ERROR "ctest ${ARGN} does not end with\n${expected}\nbut said:\n${said}")
  endif()
endfunction()

expect_closing_list([[
2 tests skipped, and why:
  Disks/Mounted.Test/small: cannot mount here; [needs] a namespace of its own
  by_status: no browser found
]] -j1)
expect_closing_list([[
1 test skipped, and why:
  by_status: no browser found
]] -R by_status)
