# Building the program to WebAssembly with emscripten (Debian's package
# emscripten: emcc, em-config), for the web page in web/. The tests run
# under Node: the fuzz replays as programs, the page's own tests as scripts.
#
#   cmake --preset wasm   (or -DCMAKE_TOOLCHAIN_FILE=cmake/wasm-emscripten.cmake)
#
# EMSCRIPTEN_ROOT may name emscripten's folder; else em-config tells it.
if(NOT EMSCRIPTEN_ROOT)
  set(EMSCRIPTEN_ROOT "$ENV{EMSCRIPTEN_ROOT}")
endif()
if(NOT EMSCRIPTEN_ROOT)
  execute_process(COMMAND em-config EMSCRIPTEN_ROOT
                  OUTPUT_VARIABLE EMSCRIPTEN_ROOT OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE em_config_failed)
  if(em_config_failed)
    message(FATAL_ERROR "emscripten not found: install it or set EMSCRIPTEN_ROOT")
  endif()
endif()

# Node runs the tests. Emscripten 3.1.6's loader takes Node's fetch (there
# since Node 18) for a browser's and fails to read the .wasm beside it, so
# Node goes without.
find_program(MATRIX_REPORT_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${MATRIX_REPORT_NODE};--no-experimental-fetch"
    CACHE STRING "How the built programs run on this machine")

include("${EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
