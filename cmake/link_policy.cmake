# How the program is linked, and which of its code is optimised across
# files.
#
# By default the C++ run-time library goes in and libc stays shared: a
# process that loads the C++ library dynamically costs about twice the
# start-up of a plain C process. Fully static, the dynamic loader and libc's
# dynamic start-up go too. The sanitizers need their own shared run-time
# libraries. MATRIX_REPORT_PROGRAM_LINK_OPTIONS holds the choice, for the
# program and for the tests' empty program that stands beside it.
include(CheckLinkerFlag)
if(MATRIX_REPORT_STATIC AND (MATRIX_REPORT_SANITIZE OR MATRIX_REPORT_FUZZ))
  message(FATAL_ERROR "MATRIX_REPORT_STATIC does not go with the sanitizers")
endif()
set(MATRIX_REPORT_PROGRAM_LINK_OPTIONS)
if(MATRIX_REPORT_SANITIZE OR MATRIX_REPORT_FUZZ)
  # The sanitizers' own run-time libraries, shared.
elseif(EMSCRIPTEN)
  # The web page's module (web/): a factory, createMatrixReport, that the
  # page calls once per run, with no file system of emscripten's own (the
  # host's files are the page's) and no code made at run time, which the
  # page's Content-Security-Policy forbids. Each run's instance has 1 MiB of
  # memory, a stack of 256 KiB in it: the program's deepest call chain
  # needs a small part of 16 KiB.
  list(APPEND MATRIX_REPORT_PROGRAM_LINK_OPTIONS
    -sMODULARIZE=1 -sEXPORT_NAME=createMatrixReport -sENVIRONMENT=web,node
    -sFILESYSTEM=0 -sDYNAMIC_EXECUTION=0 -sTOTAL_STACK=262144 -sINITIAL_MEMORY=1048576)
elseif(MATRIX_REPORT_STATIC)
  check_linker_flag(CXX "-static" matrix_report_links_static)
  if(NOT matrix_report_links_static)
    message(FATAL_ERROR "MATRIX_REPORT_STATIC: the linker cannot link fully static")
  endif()
  list(APPEND MATRIX_REPORT_PROGRAM_LINK_OPTIONS -static)
elseif(NOT APPLE)
  # Each option only where the linker takes it. macOS ships its C++ library
  # with the system and its driver ignores both: there they are not asked.
  check_linker_flag(CXX "-static-libstdc++" matrix_report_links_static_libstdcxx)
  check_linker_flag(CXX "-static-libgcc" matrix_report_links_static_libgcc)
  if(matrix_report_links_static_libstdcxx)
    list(APPEND MATRIX_REPORT_PROGRAM_LINK_OPTIONS -static-libstdc++)
  endif()
  if(matrix_report_links_static_libgcc)
    list(APPEND MATRIX_REPORT_PROGRAM_LINK_OPTIONS -static-libgcc)
  endif()
  # A Windows program's header holds the time of its link, and the header's
  # checksum covers it: without it two builds of the same sources are the
  # same to the byte.
  if(WIN32)
    check_linker_flag(CXX "LINKER:--no-insert-timestamp" matrix_report_links_without_time)
    if(matrix_report_links_without_time)
      list(APPEND MATRIX_REPORT_PROGRAM_LINK_OPTIONS "LINKER:--no-insert-timestamp")
    endif()
  endif()
  # Every libc function the program calls bound once at start-up, where the
  # loader's tables are at hand, rather than at its first call through a
  # trampoline that saves and restores the whole vector state each time: a
  # run calls about twenty of them once or a few times each. The bound table
  # is then made read-only as well.
  if(NOT WIN32)
    check_linker_flag(CXX "LINKER:-z,now" matrix_report_links_bind_now)
    if(matrix_report_links_bind_now)
      list(APPEND MATRIX_REPORT_PROGRAM_LINK_OPTIONS "LINKER:-z,now")
    endif()
  endif()
endif()

# Link-time optimisation of the program's code. A run spends much of its
# own time in calls of a few instructions across the layers (a field write,
# a byte run into a buffer, a statement's check), which only an optimiser
# that sees every file can take out.
# Never in the unoptimised and the sanitizer builds, which are for looking
# at the code as written. GCC only: its driver hands every link the plugin
# that reads the libraries' intermediate code, so the tests, the fuzz
# replays and the benchmarks link them as they are; with clang each of them
# would have to be linked for link-time optimisation too.
set(matrix_report_lto OFF)
if(MATRIX_REPORT_LTO AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
   AND NOT (MATRIX_REPORT_SANITIZE OR MATRIX_REPORT_FUZZ))
  include(CheckIPOSupported)
  check_ipo_supported(RESULT matrix_report_lto LANGUAGES CXX)
  if(NOT matrix_report_lto)
    message(STATUS "matrix_report: no link-time optimisation (the compiler does not support it)")
  endif()
endif()

# Marks a target of the program's code for link-time optimisation in the
# optimised build types.
function(matrix_report_optimise_across_files name)
  if(matrix_report_lto)
    foreach(config RELEASE RELWITHDEBINFO MINSIZEREL)
      set_property(TARGET ${name} PROPERTY INTERPROCEDURAL_OPTIMIZATION_${config} ON)
    endforeach()
  endif()
endfunction()
