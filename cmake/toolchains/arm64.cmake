# Debian arm64: aarch64-linux-gnu, run under qemu-aarch64.
set(HM_CROSS_ARCH arm64)
set(HM_CROSS_TRIPLET aarch64-linux-gnu)
set(HM_CROSS_PROCESSOR aarch64)
set(HM_CROSS_QEMU aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/Cross.cmake)
