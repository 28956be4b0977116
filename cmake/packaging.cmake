# The package of the top-level build: a ZIP on Windows (cpack -G ZIP in the
# build folder, the `windows` preset's package step), the web page's ZIP
# with emscripten (the folder that web/CMakeLists.txt installs, the `wasm`
# preset's package step), the Debian package elsewhere
# (packaging/debian.cmake).
if(EMSCRIPTEN)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME matrix-report)
  set(CPACK_SYSTEM_NAME web)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL web)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  include(CPack)
elseif(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME matrix-report)
  set(CPACK_SYSTEM_NAME windows-x86_64)
  set(CPACK_STRIP_FILES ON)
  include(CPack)
else()
  include(packaging/debian.cmake)
endif()
