# The package of the top-level build: a ZIP on Windows named by its
# processor, windows-x86_64 or windows-i686 (cpack -G ZIP in the build
# folder, the `windows` and `windows-i686` presets' package step), the web
# page's ZIP with emscripten (the folder that web/CMakeLists.txt installs,
# the `wasm` preset's package step), the Debian package elsewhere
# (packaging/debian.cmake).
#
# Each carries one time for all its files: SOURCE_DATE_EPOCH, else the
# last commit's. That, and what else a package needs of the machine, is
# looked for when the package is made (packaging/pack_time.cmake, which
# cpack reads first), so that a tool installed after the configure counts.
set(CPACK_MATRIX_REPORT_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/packaging/pack_time.cmake")
if(EMSCRIPTEN)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME matrix-report)
  set(CPACK_SYSTEM_NAME web)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL web)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  include(CPack)
  if(BUILD_TESTING)
    add_test(NAME web_zip_holds_page_program_and_licence
      COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
              -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUT=${PROJECT_BINARY_DIR}/zip_test
              -P ${PROJECT_SOURCE_DIR}/cmake/check_web_zip.cmake)
  endif()
elseif(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME matrix-report)
  set(CPACK_SYSTEM_NAME windows-${CMAKE_SYSTEM_PROCESSOR})
  set(CPACK_STRIP_FILES ON)
  include(CPack)
else()
  include(packaging/debian.cmake)
endif()
