# cmake -DSOURCE=<source folder> -P check.cmake
#
# Fails on an include that breaks the layers. From the bottom up: real6/
# and base/, host/, textio/, runtime/, report/, check/, program/. A folder
# includes only folders below it (real6/ and base/ only themselves), and
# above host/ only its seam, host/host.h.
cmake_minimum_required(VERSION 3.25)
set(layers real6 base host textio runtime report check program)
# What each folder may include, beside itself.
set(below_real6 "")
set(below_base "")
set(below_host real6 base)
set(below_textio real6 base host)
set(below_runtime real6 base host textio)
set(below_report real6 base host textio runtime)
set(below_check real6 base host textio runtime report)
set(below_program real6 base host textio runtime report check)

set(faults "")
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE} ${SOURCE}/${layer}/*.h ${SOURCE}/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE}/${source} includes REGEX "^#include \"[a-z0-9_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*$" "\\1" included "${line}")
      string(REGEX REPLACE "/.*$" "" folder "${included}")
      if(folder STREQUAL layer)
        continue()
      endif()
      if(NOT folder IN_LIST layers)
        continue()
      endif()
      if(NOT folder IN_LIST below_${layer})
        list(APPEND faults "${source}: ${included} is in a folder above or beside ${layer}/")
      elseif(folder STREQUAL "host" AND NOT included STREQUAL "host/host.h"
             AND NOT layer STREQUAL "host")
        list(APPEND faults "${source}: ${included} is past host/'s seam, host/host.h")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " listed)
  message(FATAL_ERROR "includes that break the layers:\n  ${listed}")
endif()
message(STATUS "every include keeps the layers")
