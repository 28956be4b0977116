# A 64-bit ARM Linux build (Debian's arm64) with Debian's cross compiler
# (g++-aarch64-linux-gnu); its tests run under qemu-user (qemu-aarch64).
#
#   cmake --preset aarch64   (or -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(MATRIX_REPORT_CROSS_TRIPLET aarch64-linux-gnu)
set(MATRIX_REPORT_QEMU_CPU aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
