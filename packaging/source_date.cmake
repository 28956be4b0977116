# Read by cpack before it packs (packaging/pack_time.cmake): the time that
# every package's files and its archives' own headers carry, so that a
# package built twice, from two folders at two times, is the same to the
# byte. It is SOURCE_DATE_EPOCH when the environment sets it, else the time
# of the source tree's last commit, asked of the git found now; a tree that
# is no git checkout, or a machine without git, with no SOURCE_DATE_EPOCH,
# gives packages of the time they were made.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
find_program(matrix_report_pack_git git)
set(commit_time "")
if(matrix_report_pack_git)
  execute_process(
    COMMAND "${matrix_report_pack_git}" -C "${CPACK_MATRIX_REPORT_SOURCE_DIR}" log -1 --format=%ct
    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(commit_time MATCHES "^[0-9]+$")
  set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
elseif(NOT matrix_report_pack_git)
  message(STATUS "matrix_report: no SOURCE_DATE_EPOCH and no git (apt-get install git) to take "
                 "the last commit's time from: the package carries the time it is made")
else()
  message(STATUS "matrix_report: no SOURCE_DATE_EPOCH and no git commit to take the time "
                 "from: the package carries the time it is made")
endif()
