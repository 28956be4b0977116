# A big-endian 64-bit Linux build for IBM Z (Debian's s390x) with Debian's
# cross compiler (g++-s390x-linux-gnu); its tests run under qemu-user
# (qemu-s390x).
#
#   cmake --preset s390x   (or -DCMAKE_TOOLCHAIN_FILE=cmake/s390x-linux-gnu.cmake)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(MATRIX_REPORT_CROSS_TRIPLET s390x-linux-gnu)
set(MATRIX_REPORT_QEMU_CPU s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
