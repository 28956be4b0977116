# The Debian package, matrix-report: cpack -G DEB in the build folder. It
# holds the program, its manual page, and in /usr/share/doc/matrix-report
# the copyright file (made from LICENSE) and the changelog. Those two are
# the package's alone (component `debian`, left out of a plain install);
# the plain install's LICENSE and README (component `documents`) are left
# out of the package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME matrix-report)  # Debian names allow no "_"
set(CPACK_PACKAGE_CONTACT "matrix_report maintainers <maintainers@matrix-report.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION [=[
matrix_report reads a matrix of at most 10 by 10 real numbers and a vector
from the file ishodnii.txt in the working directory and writes a short report
to the screen and to the file rezultat.txt: the sum of the even-numbered rows
that hold no negative element, the numbers of the columns that hold no
positive element (each of which is replaced by the vector), and the matrix,
transposed when it is square.

Every number is a six-byte real computed with integer arithmetic only, so a
given input gives the same report, byte for byte, on every host.]=])
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# Directories as Debian has them, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The package's architecture is the program's, in Debian's names. Left to
# itself cpack asks dpkg, which names the machine that builds the package:
# not the program's in a cross or 32-bit build. The program's is told by
# the folder name of the libraries its compiler links with (Debian's
# multiarch name, which CMake finds); one not listed is left to dpkg.
set(debian_architectures  # multiarch name=architecture
  x86_64-linux-gnu=amd64 i386-linux-gnu=i386 aarch64-linux-gnu=arm64
  arm-linux-gnueabihf=armhf arm-linux-gnueabi=armel s390x-linux-gnu=s390x
  riscv64-linux-gnu=riscv64 powerpc64le-linux-gnu=ppc64el)
foreach(pair IN LISTS debian_architectures)
  if(pair MATCHES "^${CMAKE_LIBRARY_ARCHITECTURE}=(.+)$")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${CMAKE_MATCH_1})
  endif()
endforeach()
find_program(MATRIX_REPORT_DPKG dpkg)
mark_as_advanced(MATRIX_REPORT_DPKG)
set(debian_build_architecture)
if(MATRIX_REPORT_DPKG)
  execute_process(COMMAND ${MATRIX_REPORT_DPKG} --print-architecture
                  OUTPUT_VARIABLE debian_build_architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
# A package for another architecture than the building machine's.
set(debian_foreign_package OFF)
if(CPACK_DEBIAN_PACKAGE_ARCHITECTURE AND debian_build_architecture
   AND NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE STREQUAL debian_build_architecture)
  set(debian_foreign_package ON)
endif()

# The dependencies come from the binary, found when the package is made
# (packaging/debian_depends.cmake, which cpack reads then): dpkg-shlibdeps
# knows only the libraries of the building machine's architecture (and
# those installed for others as Debian packages of that architecture,
# which a cross compiler's are not), so a foreign package names the C
# library plainly. The configure says ahead what the package would lack
# if it were made now.
set(CPACK_MATRIX_REPORT_FOREIGN_PACKAGE ${debian_foreign_package})
if(debian_foreign_package)
  message(STATUS "matrix_report: the Debian package for ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}, "
                 "built on ${debian_build_architecture}, names libc6 as its dependency without "
                 "a version")
else()
  set(missing)
  foreach(tool IN ITEMS dpkg-shlibdeps file)
    find_program(tool_path ${tool} NO_CACHE)
    if(NOT tool_path)
      list(APPEND missing ${tool})
    endif()
    unset(tool_path)
  endforeach()
  if(missing)
    list(JOIN missing " and " missing)
    message(STATUS "matrix_report: no ${missing} yet (apt-get install dpkg-dev file): the Debian "
                   "package looks again when it is made, and names libc6 without a version if "
                   "still without")
  endif()
endif()

# Each member of the package's outer archive has the mode that Debian's
# own packages give it, whatever the umask of the build: cpack takes the
# modes from the files it writes (packaging/debian_member_modes.cmake).
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/debian_member_modes.cmake)

set(debian_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME})

# The copyright file in the machine-readable form, made from LICENSE: the
# holder from its copyright line, the terms after it as the licence text.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
  message(FATAL_ERROR "LICENSE is not the MIT licence text with one copyright line")
endif()
set(copyright_holder "${CMAKE_MATCH_1}")
# In the licence field every line starts with a space; an empty line is " .".
string(REPLACE "\n\n" "\n.\n" licence_terms "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " licence_terms " ${licence_terms}")
file(WRITE ${PROJECT_BINARY_DIR}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}
Upstream-Contact: ${CPACK_PACKAGE_CONTACT}

Files: *
Copyright: ${copyright_holder}
License: Expat
${licence_terms}
")
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${debian_doc_dir}
        COMPONENT debian EXCLUDE_FROM_ALL)

# The changelog, compressed as Debian installs it.
matrix_report_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog changelog.gz matrix_report_changelog)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${debian_doc_dir}
        COMPONENT debian EXCLUDE_FROM_ALL)

# What the package installs: the program's own files (the unnamed
# component) and the package's documents.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/"
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")

include(CPack)
