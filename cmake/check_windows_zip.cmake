# cmake -DCPACK=<cpack> -DBUILD_DIR=<the Windows build> -DSOURCE_DIR=<source>
#       -DOUT=<scratch folder> -P check_windows_zip.cmake
#
# Packs the Windows build's ZIP into OUT as its package step does, unpacks
# it, and checks it: named for the processor that the program's header
# gives (windows-x86_64, windows-i686), one folder of that name holding
# exactly the program, the licence, the example input and README.txt; the
# licence and the example as in the source tree, README.txt with every line
# ended by CR LF; and packed again two seconds later (a ZIP keeps times to
# two seconds), the same to the byte.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/unpacked)
include(${CMAKE_CURRENT_LIST_DIR}/pack_zip.cmake)
pack_zip(${CPACK} ${BUILD_DIR} ${OUT} zips)
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 2.1)
pack_zip(${CPACK} ${BUILD_DIR} ${OUT}/again again)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${zips} ${again}
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "the ZIP packed two seconds later differs from the first")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zips} WORKING_DIRECTORY ${OUT}/unpacked
                RESULT_VARIABLE unpacked)
if(NOT unpacked EQUAL 0)
  message(FATAL_ERROR "${zips} does not unpack")
endif()

get_filename_component(folder ${zips} NAME_WLE)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${OUT}/unpacked ${OUT}/unpacked/*)
list(SORT files)
set(expected LICENSE README.txt ishodnii.txt matrix_report.exe)
list(TRANSFORM expected PREPEND ${folder}/)
if(NOT files STREQUAL expected)
  message(FATAL_ERROR "the ZIP holds\n  ${files}\nnot\n  ${expected}")
endif()
set(root ${OUT}/unpacked/${folder})

file(READ ${root}/matrix_report.exe head LIMIT 2 HEX)
if(NOT head STREQUAL "4d5a")
  message(FATAL_ERROR "matrix_report.exe is not a Windows program")
endif()
# The processor: the machine field after the "PE\0\0" that the 32-bit
# little-endian number at offset 60 points to.
file(READ ${root}/matrix_report.exe pe_offset OFFSET 60 LIMIT 4 HEX)
string(REGEX REPLACE "(..)(..)(..)(..)" "\\4\\3\\2\\1" pe_offset "${pe_offset}")
math(EXPR pe_offset "0x${pe_offset}")
file(READ ${root}/matrix_report.exe pe_machine OFFSET ${pe_offset} LIMIT 6 HEX)
if(pe_machine STREQUAL "504500006486")
  set(processor x86_64)
  set(width "64-bit: for 64-bit Windows only")
elseif(pe_machine STREQUAL "504500004c01")
  set(processor i686)
  set(width "32-bit: for 32-bit and 64-bit Windows")
else()
  message(FATAL_ERROR "matrix_report.exe is for no processor known here (${pe_machine})")
endif()
if(NOT folder MATCHES "^matrix-report-[0-9]+\\.[0-9]+\\.[0-9]+-windows-${processor}$")
  message(FATAL_ERROR "the ZIP of the ${processor} program is named ${folder}")
endif()
foreach(pair "LICENSE;LICENSE" "ishodnii.txt;examples/ishodnii.txt")
  list(GET pair 0 packed_name)
  list(GET pair 1 source_name)
  file(READ ${root}/${packed_name} packed_bytes HEX)
  file(READ ${SOURCE_DIR}/${source_name} source_bytes HEX)
  if(NOT packed_bytes STREQUAL source_bytes)
    message(FATAL_ERROR "${packed_name} in the ZIP is not ${source_name}")
  endif()
endforeach()

# README.txt: CR LF at every line end, no lone CR or LF, and what a
# Windows user must find in it.
file(READ ${root}/README.txt readme HEX)
string(REGEX REPLACE "(..)" ";\\1" bytes "${readme}")
string(REPLACE ";0d;0a" "" lone "${bytes}")
if(lone MATCHES ";0[ad]" OR NOT bytes MATCHES ";0d;0a$")
  message(FATAL_ERROR "README.txt has a line end other than CR LF")
endif()
file(READ ${root}/README.txt readme)
foreach(mention "F:\\ishodnii.txt" "subst F: ." "subst F: /D" "double-click" "Runtime error"
                "Summa 4etnix strok" "  106  " "  255  " "${width}")
  string(FIND "${readme}" "${mention}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "README.txt does not say \"${mention}\"")
  endif()
endforeach()
message(STATUS "${folder}.zip: ${files}")
