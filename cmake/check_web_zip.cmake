# cmake -DCPACK=<cpack> -DBUILD_DIR=<the wasm build> -DSOURCE_DIR=<source>
#       -DOUT=<scratch folder> -P check_web_zip.cmake
#
# Packs the web page's ZIP into OUT as its package step does and checks it:
# one folder holding the page (index.html, which is the one-file page
# matrix_report.html to the byte, as the build made it), the program
# (matrix_report.wasm) and the project's licence as in the source tree; and
# packed again two seconds later (a ZIP keeps times to two seconds), the
# same to the byte.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/unpacked)
include(${CMAKE_CURRENT_LIST_DIR}/pack_zip.cmake)
pack_zip(${CPACK} ${BUILD_DIR} ${OUT} zip)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${OUT}/unpacked
                RESULT_VARIABLE unpacked)
if(NOT unpacked EQUAL 0)
  message(FATAL_ERROR "${zip} does not unpack")
endif()
get_filename_component(folder ${zip} NAME_WLE)
set(root ${OUT}/unpacked/${folder})
foreach(name index.html matrix_report.html matrix_report.wasm LICENSE)
  if(NOT EXISTS ${root}/${name})
    message(FATAL_ERROR "the ZIP holds no ${folder}/${name}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${root}/LICENSE ${SOURCE_DIR}/LICENSE
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "LICENSE in the ZIP is not the project's")
endif()
foreach(name index.html matrix_report.html)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${root}/${name}
                          ${BUILD_DIR}/web/page/matrix_report.html
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${name} in the ZIP is not the one-file page the build made")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 2.1)
pack_zip(${CPACK} ${BUILD_DIR} ${OUT}/again again)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${zip} ${again} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "the ZIP packed two seconds later differs from the first")
endif()
message(STATUS "${folder}.zip: the one-file page as index.html, the program and LICENSE; the same when packed again")
