# Read by cpack before it packs, once for each generator
# (CPACK_PROJECT_CONFIG_FILE, set in cmake/packaging.cmake). What a package
# needs of the machine is looked for here, when the package is made, and
# not at the configure: a tool installed after the configure counts, so the
# package is the same whatever the first configure found missing.
include(${CMAKE_CURRENT_LIST_DIR}/source_date.cmake)
if(CPACK_GENERATOR STREQUAL "DEB")
  include(${CMAKE_CURRENT_LIST_DIR}/debian_depends.cmake)
endif()
