# 64-bit ARM Linux (arm64, little-endian), with Debian's g++-aarch64-linux-gnu; tests under
# qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(ORREL_CROSS_TRIPLET aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross_linux.cmake)
