# Debian i386: i686-linux-gnu, run under qemu-i386.
set(HM_CROSS_ARCH i386)
set(HM_CROSS_TRIPLET i686-linux-gnu)
set(HM_CROSS_PROCESSOR i686)
set(HM_CROSS_QEMU i386)
set(HM_CROSS_MULTIARCH_DIR i386-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/Cross.cmake)
