# The program's libraries and the include path each of them gives.
#
# The code includes its headers by their folder from the top of the tree
# ("real6/real6.h"). A library puts on its users' include path only its own
# folder: a folder of links in the build tree holds one link, named as the
# folder, to it. Whoever links the library sees that folder and, through the
# libraries it links in turn, the folders below it; a folder that includes
# one above it, or beside it, fails to build. Where the file system makes no
# links, the top of the tree stands in (the same headers, without that
# check).

# matrix_report_library(NAME FOLDER SOURCES...): a static library of the
# program's code in FOLDER, linked as matrix_report::NAME. NAME without the
# prefix names the alias; the target itself is matrix_report_NAME, so that
# a project that adds this one keeps its own target names.
function(matrix_report_include_folder target scope folder)
  set(layer ${PROJECT_BINARY_DIR}/include_folders/${folder})
  if(NOT IS_SYMLINK ${layer}/${folder})
    file(MAKE_DIRECTORY ${layer})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${layer}/${folder} RESULT made SYMBOLIC)
    if(NOT made EQUAL 0)
      set(layer ${PROJECT_SOURCE_DIR})
    endif()
  endif()
  target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${layer}>)
endfunction()

function(matrix_report_library name folder)
  set(target matrix_report_${name})
  add_library(${target} STATIC ${ARGN})
  add_library(matrix_report::${name} ALIAS ${target})
  matrix_report_include_folder(${target} PUBLIC ${folder})
  # The headers are C++20: a project that links a library gets that too.
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_link_libraries(${target} PUBLIC matrix_report_sanitizers
                                  PRIVATE matrix_report_warnings matrix_report_code)
  matrix_report_optimise_across_files(${target})
endfunction()
