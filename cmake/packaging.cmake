# The package of the top-level build: a ZIP on Windows (cpack -G ZIP in the
# build folder, the `windows` preset's package step), the web page's ZIP
# with emscripten (web/CMakeLists.txt), the Debian package elsewhere
# (packaging/debian.cmake).
if(EMSCRIPTEN)
  # The web page's ZIP: web/CMakeLists.txt.
elseif(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME matrix-report)
  set(CPACK_SYSTEM_NAME windows-x86_64)
  set(CPACK_STRIP_FILES ON)
  include(CPack)
else()
  include(packaging/debian.cmake)
endif()
