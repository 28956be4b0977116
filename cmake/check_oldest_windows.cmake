# cmake -DOBJDUMP=<objdump> -DPROGRAM=<the .exe> -DSOURCE_DIR=<source>
#       -P check_oldest_windows.cmake
#
# The oldest Windows that the program asks for: the newest of the version
# that its header declares (the subsystem version), of those that its
# imported functions need, and of those that the file information classes
# of the Windows host need (windows_api_versions.cmake gives each). Fails
# on a function or a class that the table does not know, and unless the
# README names that Windows, "(version N.N)", where it says what the
# programs ask for: a change that raises it is seen.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/windows_api_versions.cmake)

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed")
endif()

set(needed 0.0)
set(because "")
# Raises `needed` to `version`, saying why.
macro(need version why)
  if(${version} VERSION_GREATER needed)
    set(needed ${version})
    set(because "${why}")
  endif()
  message(STATUS "${why}: ${windows_${version}_name} (${version})")
endmacro()

# The header.
if(NOT dump MATCHES "MajorSubsystemVersion\t([0-9]+)\nMinorSubsystemVersion\t([0-9]+)")
  message(FATAL_ERROR "no subsystem version in the header of ${PROGRAM}")
endif()
set(header_version ${CMAKE_MATCH_1}.${CMAKE_MATCH_2})
if(NOT header_version IN_LIST windows_versions)
  message(FATAL_ERROR "the header asks for Windows ${header_version}, which the table does not name")
endif()
need(${header_version} "the header")

# The imports: the lines of the import tables, "<address> <hint> <name>".
string(FIND "${dump}" "The Import Tables" start)
if(start EQUAL -1)
  message(FATAL_ERROR "no import tables in ${PROGRAM}")
endif()
string(SUBSTRING "${dump}" ${start} -1 imports)
string(REGEX REPLACE "\n\n[^\n\t ][^\n]*\n.*$" "" imports "${imports}")
string(REGEX MATCHALL "\n\t[0-9a-f]+\t +[0-9]+ +[^\n]+" entries "${imports}")
if(NOT entries)
  message(FATAL_ERROR "no imported functions found in ${PROGRAM}")
endif()
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^\n\t[0-9a-f]+\t +[0-9]+ +" "" function "${entry}")
  set(known OFF)
  foreach(version IN LISTS windows_versions)
    if(function IN_LIST windows_${version}_functions)
      set(known ON)
      if(version VERSION_GREATER 5.2)
        need(${version} "${function}")
      endif()
    endif()
  endforeach()
  if(NOT known)
    message(FATAL_ERROR "${PROGRAM} imports ${function}, which windows_api_versions.cmake "
                        "does not list: add it under the oldest Windows that has it")
  endif()
endforeach()

# The information classes that the host asks for.
file(GLOB host_sources ${SOURCE_DIR}/host/windows/*.cpp)
set(classes)
foreach(source IN LISTS host_sources)
  file(READ ${source} text)
  string(REGEX MATCHALL "GetFileInformationByHandleEx\\([^,]+, *[A-Za-z]+" calls "${text}")
  foreach(call IN LISTS calls)
    string(REGEX REPLACE "^.*, *" "" class "${call}")
    list(APPEND classes ${class})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES classes)
foreach(class IN LISTS classes)
  set(known OFF)
  foreach(version IN LISTS windows_versions)
    if(class IN_LIST windows_${version}_file_classes)
      set(known ON)
      need(${version} "GetFileInformationByHandleEx(${class})")
    endif()
  endforeach()
  if(NOT known)
    message(FATAL_ERROR "the host asks for ${class}, which windows_api_versions.cmake "
                        "does not list: add it under the oldest Windows that has it")
  endif()
endforeach()

# What the README says.
file(READ ${SOURCE_DIR}/README.md readme)
if(NOT readme MATCHES "ask for ([^\n(]+) \\(version ([0-9.]+)\\)")
  message(FATAL_ERROR "the README does not say which Windows the programs ask for")
endif()
set(said ${CMAKE_MATCH_2})
if(NOT said VERSION_EQUAL needed)
  message(FATAL_ERROR "the README says ${CMAKE_MATCH_1} (${said}); ${PROGRAM} asks for "
                      "${windows_${needed}_name} (${needed}), for ${because}")
endif()
message(STATUS "${PROGRAM} asks for ${windows_${needed}_name} (${needed}), for ${because}")
