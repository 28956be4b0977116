# A 32-bit ARM Linux build, ARMv7 with hardware floating point (Debian's
# armhf), with Debian's cross compiler (g++-arm-linux-gnueabihf); its tests
# run under qemu-user (qemu-arm).
#
#   cmake --preset armhf   (or -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(MATRIX_REPORT_CROSS_TRIPLET arm-linux-gnueabihf)
set(MATRIX_REPORT_QEMU_CPU arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
