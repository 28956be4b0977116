# cmake -DBUILD=<build folder> -DTESTS=<system_tests> [-DEMULATOR=<command list>]
#       -P blocked_manifest.cmake
#
# The install and package tests with the build folder's install_manifest.txt
# a folder, which no install can write over (root's neither), as a
# root-owned one is to a user after `sudo cmake --install`: they pass all
# the same, as they install from trees of their own. A manifest already
# there (a user's own install) is left as it is, and the tests run beside
# it.
cmake_minimum_required(VERSION 3.25)
set(manifest "${BUILD}/install_manifest.txt")
set(blocked OFF)
if(NOT EXISTS "${manifest}")
  file(MAKE_DIRECTORY "${manifest}")
  set(blocked ON)
endif()
# A cross build's system_tests run through its emulator (EMULATOR, a list).
execute_process(COMMAND ${EMULATOR} "${TESTS}" "--gtest_filter=Install.*:DebianPackage.*"
                RESULT_VARIABLE failed)
if(blocked)
  file(REMOVE_RECURSE "${manifest}")
endif()
if(failed)
  message(FATAL_ERROR "the install and package tests fail beside a build folder whose "
                      "install_manifest.txt cannot be written")
endif()
