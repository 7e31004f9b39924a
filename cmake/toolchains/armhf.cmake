# Debian armhf: arm-linux-gnueabihf, run under qemu-arm.
set(HM_CROSS_ARCH armhf)
set(HM_CROSS_TRIPLET arm-linux-gnueabihf)
set(HM_CROSS_PROCESSOR armv7l)
set(HM_CROSS_QEMU arm)
include(${CMAKE_CURRENT_LIST_DIR}/Cross.cmake)
