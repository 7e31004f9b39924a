# Debian ppc64el: powerpc64le-linux-gnu, run under qemu-ppc64le.
set(HM_CROSS_ARCH ppc64el)
set(HM_CROSS_TRIPLET powerpc64le-linux-gnu)
set(HM_CROSS_PROCESSOR ppc64le)
set(HM_CROSS_QEMU ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/Cross.cmake)
