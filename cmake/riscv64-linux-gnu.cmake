# A 64-bit RISC-V Linux build (Debian's riscv64) with Debian's cross
# compiler (g++-riscv64-linux-gnu); its tests run under qemu-user
# (qemu-riscv64).
#
#   cmake --preset riscv64   (or -DCMAKE_TOOLCHAIN_FILE=cmake/riscv64-linux-gnu.cmake)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(MATRIX_REPORT_CROSS_TRIPLET riscv64-linux-gnu)
set(MATRIX_REPORT_QEMU_CPU riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
