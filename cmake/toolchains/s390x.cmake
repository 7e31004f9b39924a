# Debian s390x: s390x-linux-gnu, run under qemu-s390x.
set(HM_CROSS_ARCH s390x)
set(HM_CROSS_TRIPLET s390x-linux-gnu)
set(HM_CROSS_PROCESSOR s390x)
set(HM_CROSS_QEMU s390x)
include(${CMAKE_CURRENT_LIST_DIR}/Cross.cmake)
