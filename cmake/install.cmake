# What is installed: the program, and on Unix its compressed manual page
# and, in the documentation folder, the licence and the README. Every place
# is one of GNUInstallDirs', so that each of its variables
# (CMAKE_INSTALL_BINDIR, _MANDIR, _DOCDIR, _DATAROOTDIR, ...) moves what it
# names. The Debian package leaves the licence and the README out and
# carries its own copyright file and changelog (packaging/debian.cmake).
#
# On Windows everything goes to the top of the install folder (the ZIP
# package's layout): the program with the licence, the example input and a
# README.txt for Windows users beside it, that README with Windows line
# ends.
#
# The web page's folder is installed, and zipped, by web/CMakeLists.txt;
# the project's licence goes beside it, at the top of the ZIP.
if(EMSCRIPTEN)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . COMPONENT web)
  return()
endif()
if(WIN32)
  install(TARGETS matrix_report RUNTIME DESTINATION .)
  # What README.txt says of the program's width.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(program_width "32-bit: for 32-bit and 64-bit Windows")
  else()
    set(program_width "64-bit: for 64-bit Windows only")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt
                 ${PROJECT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/examples/ishodnii.txt
                ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)
  return()
endif()

install(TARGETS matrix_report RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program is linked once, as it is installed: an install copies the
# built file and never asks for a relinked one, whatever the build tree
# found out about editing run paths.
set_property(TARGET matrix_report PROPERTY BUILD_WITH_INSTALL_RPATH ON)
# A stripped install (cpack, cmake --install --strip) also drops the
# compilers' version notes, as Debian strips its own packages.
if(CMAKE_STRIP)
  install(CODE "set(strip_tool \"${CMAKE_STRIP}\")\nset(bin_dir \"${CMAKE_INSTALL_BINDIR}\")")
  install(CODE [[
    if(CMAKE_INSTALL_DO_STRIP)
      cmake_path(ABSOLUTE_PATH bin_dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}")
      execute_process(COMMAND "${strip_tool}" --remove-section=.comment --remove-section=.note
                              "$ENV{DESTDIR}${bin_dir}/$<TARGET_FILE_NAME:matrix_report>")
    endif()
  ]])
endif()

# matrix_report_gzip(SOURCE OUTPUT TARGET): OUTPUT in the build folder,
# SOURCE compressed as Debian installs documentation (gzip -9n), built by
# TARGET with every build.
find_program(MATRIX_REPORT_GZIP gzip)
mark_as_advanced(MATRIX_REPORT_GZIP)
function(matrix_report_gzip source output target)
  if(MATRIX_REPORT_GZIP)
    set(compress ${MATRIX_REPORT_GZIP} -9n -c ${source} > ${output})
  else()
    set(compress ${CMAKE_COMMAND} -DINPUT=${source} -DOUTPUT=${output}
                 -P ${PROJECT_SOURCE_DIR}/packaging/gzip.cmake)
  endif()
  add_custom_command(OUTPUT ${output} COMMAND ${compress} DEPENDS ${source})
  add_custom_target(${target} ALL DEPENDS ${PROJECT_BINARY_DIR}/${output})
endfunction()

matrix_report_gzip(${PROJECT_SOURCE_DIR}/doc/matrix_report.1 matrix_report.1.gz
                   matrix_report_manual_page)
# Made with the program, so that a build of the program alone (or of the
# run on the example) leaves all that the install puts.
add_dependencies(matrix_report matrix_report_manual_page)
install(FILES ${PROJECT_BINARY_DIR}/matrix_report.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT documents)
