# Read by cpack before it makes the Debian package (packaging/pack_time.cmake):
# the package's dependencies. They come from the binary: dpkg-shlibdeps
# finds them, and cpack needs `file` to pick the binaries out for it. Both
# are looked for now, so that one installed after the configure is used.
# Without either the C library is named plainly (the C++ library is linked
# in), and cpack says what is missing. A foreign package (told at the
# configure, packaging/debian.cmake) names the C library plainly too:
# dpkg-shlibdeps knows only the libraries of the building machine's
# architecture.
if(CPACK_MATRIX_REPORT_FOREIGN_PACKAGE)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS libc6)
  return()
endif()
find_program(matrix_report_pack_shlibdeps dpkg-shlibdeps)
find_program(matrix_report_pack_file file)
if(matrix_report_pack_shlibdeps AND matrix_report_pack_file)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  return()
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS libc6)
set(missing)
if(NOT matrix_report_pack_shlibdeps)
  list(APPEND missing "dpkg-shlibdeps (apt-get install dpkg-dev)")
endif()
if(NOT matrix_report_pack_file)
  list(APPEND missing "file (apt-get install file)")
endif()
list(JOIN missing " and " missing)
message(STATUS "matrix_report: the Debian package names libc6 as its dependency without a "
               "version: finding the exact one needs ${missing}")
