# cmake -DLOG=<build>/Testing/Temporary/LastTest.log -P list_skipped_tests.cmake
#
# Run by ctest after every test run (the build folder's CTestCustom.cmake):
# the tests that were skipped, each with the reason it gave, as the run's
# closing lines. ctest itself names them only, and shows what they said
# only when asked to be verbose.
#
# Read from ctest's log of the run, which holds each test's output and, for
# a skipped one, the skip expression found in it. A GoogleTest test says
# why after the line that ends with ": Skipped", up to its "[  SKIPPED ]"
# line; any other test of the project that skips says "skipped: REASON" on
# a line of its own. Always ends with status 0: a failure here is no
# failure of the tests.
#
# While ctest runs, it writes the log as LOG.tmp and renames it only once it
# has run this: that file is this run's, LOG the run's before.
if(EXISTS "${LOG}.tmp")
  file(READ "${LOG}.tmp" log)
elseif(EXISTS "${LOG}")
  file(READ "${LOG}" log)
else()
  return()
endif()

# One list element per line: the list's separator, its brackets and the
# escape character are set aside first, and put back in what is printed.
string(ASCII 1 semicolon)
string(ASCII 2 open_bracket)
string(ASCII 3 close_bracket)
string(ASCII 4 backslash)
string(REPLACE "\\" "${backslash}" log "${log}")
string(REPLACE ";" "${semicolon}" log "${log}")
string(REPLACE "[" "${open_bracket}" log "${log}")
string(REPLACE "]" "${close_bracket}" log "${log}")
string(REPLACE "\n" ";" lines "${log}")

set(skipped)          # "NAME: REASON" of each skipped test, in the log's order
set(name "")          # the test whose entry is being read
set(in_output FALSE)  # between its "Output:" and "<end of output>"
set(in_reason FALSE)  # in the lines after GoogleTest's ": Skipped"
set(reason "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9]+/[0-9]+ Test: (.*)$")
    # A test with parameters is named with them: "NAME  # GetParam() = ...".
    string(REGEX REPLACE "  # GetParam\\(\\) = .*$" "" name "${CMAKE_MATCH_1}")
    set(in_output FALSE)
    set(in_reason FALSE)
    set(reason "")
  elseif(line STREQUAL "Output:")
    set(in_output TRUE)
  elseif(line STREQUAL "<end of output>")
    set(in_output FALSE)
    set(in_reason FALSE)
  elseif(in_output)
    if(in_reason)
      if(line STREQUAL "" OR line MATCHES "^${open_bracket}  SKIPPED ${close_bracket}")
        set(in_reason FALSE)
      else()
        string(STRIP "${reason} ${line}" reason)
      endif()
    elseif(reason STREQUAL "" AND line MATCHES ": Skipped$")
      set(in_reason TRUE)
    elseif(reason STREQUAL "" AND line MATCHES "^skipped: (.*)$")
      set(reason "${CMAKE_MATCH_1}")
    endif()
  elseif(line MATCHES "^Skip regular expression found in output" AND NOT name STREQUAL "")
    if(reason STREQUAL "")
      set(reason "(no reason given)")
    endif()
    list(APPEND skipped "${name}: ${reason}")
    set(name "")
  endif()
endforeach()

list(LENGTH skipped count)
if(count EQUAL 0)
  return()
endif()
if(count EQUAL 1)
  set(text "\n1 test skipped, and why:\n")
else()
  set(text "\n${count} tests skipped, and why:\n")
endif()
foreach(entry IN LISTS skipped)
  string(APPEND text "  ${entry}\n")
endforeach()
string(REPLACE "${backslash}" "\\" text "${text}")
string(REPLACE "${semicolon}" ";" text "${text}")
string(REPLACE "${open_bracket}" "[" text "${text}")
string(REPLACE "${close_bracket}" "]" text "${text}")
# Straight to standard output, after ctest's own summary.
execute_process(COMMAND "${CMAKE_COMMAND}" -E echo_append "${text}")
