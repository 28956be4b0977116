# cmake -DSOURCE=<this tree> -DBUILD=<a folder> -DC=<cc> -DCXX=<c++>
#       [-DTOOLCHAIN=<toolchain file>] [-DEMULATOR=<command list>] -P check.cmake
# Configures and builds the parent project in BUILD, then runs its tool
# (under EMULATOR when one is given: a cross build's) and checks that the
# program was built among the parent's targets.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${BUILD})
set(toolchain)
if(TOOLCHAIN)
  set(toolchain -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE}/tests/parent_project -B ${BUILD}
          -DMATRIX_REPORT_SOURCE=${SOURCE} -DCMAKE_C_COMPILER=${C} -DCMAKE_CXX_COMPILER=${CXX}
          ${toolchain}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the parent project does not configure")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --parallel 8 RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the parent project does not build")
endif()
execute_process(COMMAND ${EMULATOR} ${BUILD}/parent_tool RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the parent's tool on matrix_report::real6 does not run")
endif()
if(NOT EXISTS ${BUILD}/matrix_report/program/matrix_report)
  message(FATAL_ERROR "no matrix_report among the parent's targets")
endif()
