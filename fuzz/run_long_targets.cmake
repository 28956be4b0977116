# cmake -DSOURCE=<this tree> -DBASH=<bash> "-DREGISTERED=<name;...>" -P run_long_targets.cmake
#
# fuzz/run_long.sh offers every fuzz target and no other: the names in its
# usage line are those of the fuzz folder's fuzz_<name>.cpp, each with its
# saved inputs in corpus/<name>/ and built by fuzz/CMakeLists.txt (the
# REGISTERED names), then `all`. A wrong target ends it with status 2
# before anything is built.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${BASH}" "${SOURCE}/fuzz/run_long.sh" "no-such-target" "1"
                RESULT_VARIABLE status ERROR_VARIABLE said OUTPUT_VARIABLE out)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "run_long.sh with an unknown target ended with ${status}, not 2:\n${said}")
endif()
if(NOT said MATCHES "TARGET is one of: ([^\n]*)\n")
  message(FATAL_ERROR "run_long.sh gave no list of targets:\n${said}")
endif()
string(REPLACE " " ";" offered "${CMAKE_MATCH_1}")

file(GLOB sources RELATIVE "${SOURCE}/fuzz" "${SOURCE}/fuzz/fuzz_*.cpp")
set(expected)
foreach(source IN LISTS sources)
  string(REGEX REPLACE "^fuzz_(.*)\\.cpp$" "\\1" name "${source}")
  list(APPEND expected ${name})
  if(NOT IS_DIRECTORY "${SOURCE}/fuzz/corpus/${name}")
    message(SEND_ERROR "fuzz target ${name} has no saved inputs in fuzz/corpus/${name}/")
  endif()
endforeach()
list(SORT expected)
set(registered ${REGISTERED})
list(SORT registered)
if(NOT registered STREQUAL expected)
  message(SEND_ERROR "fuzz/CMakeLists.txt builds ${registered}; the fuzz folder holds ${expected}")
endif()
list(APPEND expected all)
list(SORT offered)
list(SORT expected)
if(NOT offered STREQUAL expected)
  message(FATAL_ERROR "run_long.sh offers ${offered}; the fuzz folder's targets and all are "
                      "${expected}")
endif()
