# cmake -DBUILD=<build folder> -DSTEP=block|unblock -P blocked_manifest.cmake
#
# The set-up and the clean-up of the system tests (tests/system/CMakeLists.txt):
# block makes the build folder's install_manifest.txt a folder, which no
# install can write over (root's neither), as a root-owned one is to a user
# after `sudo cmake --install`; unblock removes it again. A manifest already
# there (a user's own install) is left as it is, and the tests run beside
# it. The folder holds a mark, so that unblock removes only what block made,
# and a run that was stopped before its clean-up is cleaned up by the next.
cmake_minimum_required(VERSION 3.25)
set(manifest "${BUILD}/install_manifest.txt")
set(mark "${manifest}/made-by-the-system-tests")
if(STEP STREQUAL "block")
  if(NOT EXISTS "${manifest}")
    file(MAKE_DIRECTORY "${manifest}")
    file(WRITE "${mark}" "")
  endif()
elseif(STEP STREQUAL "unblock")
  if(EXISTS "${mark}")
    file(REMOVE_RECURSE "${manifest}")
  endif()
else()
  message(FATAL_ERROR "STEP must be block or unblock")
endif()
