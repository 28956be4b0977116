# Run by cpack once the Debian package is made (CPACK_POST_BUILD_SCRIPTS,
# set in packaging/debian.cmake), before it is copied out. The package is
# an ar archive of three members (debian-binary, control.tar.*, data.tar.*)
# whose headers carry a mode that cpack takes from the files it wrote for
# them, and so from the umask of the build (100664 under umask 0002). Each
# header's mode is set here to 100644, as Debian's own packages have it, so
# that the package is the same to the byte under any umask.
#
# An ar header is 60 bytes of text: name 16, time 12, owner 6, group 6,
# mode 8, size 10, then "`\n"; the member follows, padded to an even size.
set(mode "100644  ")
set(mode_file "${CPACK_TOPLEVEL_DIRECTORY}/debian_member_mode")
file(WRITE "${mode_file}" "${mode}")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${package}" package_size)
  file(READ "${package}" magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "matrix_report: ${package} is no ar archive")
  endif()
  set(offset 8)
  while(offset LESS package_size)
    file(READ "${package}" header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 58 2 header_end)
    if(NOT header_end STREQUAL "`\n")
      message(FATAL_ERROR "matrix_report: ${package}: no ar member header at byte ${offset}")
    endif()
    string(SUBSTRING "${header}" 40 8 member_mode)
    if(NOT member_mode STREQUAL mode)
      math(EXPR mode_at "${offset} + 40")
      execute_process(
        COMMAND dd "of=${package}" bs=1 seek=${mode_at} conv=notrunc status=none
        INPUT_FILE "${mode_file}" RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "matrix_report: setting the mode at byte ${mode_at} of ${package} failed")
      endif()
    endif()
    string(SUBSTRING "${header}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
endforeach()
file(REMOVE "${mode_file}")
