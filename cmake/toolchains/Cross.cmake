# The toolchain file for every other processor, given by its Debian
# architecture name: -DHM_CROSS_ARCH=s390x (or HM_CROSS_ARCH in the
# environment). What Debian knows about it comes from dpkg-architecture: the
# GNU triplet, which names the cross compiler and its C library in
# /usr/<triplet>, the processor, and the multiarch folder. The architectures
# scripts/cross runs are listed in the file architectures beside this one.
#
# Two ways to find the target's libraries:
# - by default a private sysroot, build/sysroot/<arch>, holding the target's
#   MPFR, GMP and GoogleTest as unpacked by scripts/cross. Only their static
#   archives are used, so the programs need nothing but the cross compiler's
#   own C and C++ libraries. The programs are linked statically, the C and
#   C++ libraries too: qemu-user 7.2 hangs at the first thread a dynamically
#   linked aarch64 or i386 guest starts, and runs a static one's threads, so
#   the tests labelled threads run here as well. This needs no foreign
#   packages installed, so a foreign libc6 lagging behind the host's cannot
#   block it.
# - with HM_CROSS_MULTIARCH=ON, the foreign architecture's packages installed
#   beside the host's (dpkg --add-architecture): Qt, libjpeg-turbo and MPFR as
#   shared libraries, Qt's moc, uic and rcc from the host. Needed for the
#   window; qemu then loads the target's libraries from their multiarch paths.
if(NOT HM_CROSS_ARCH)
  set(HM_CROSS_ARCH $ENV{HM_CROSS_ARCH})
endif()
if(NOT HM_CROSS_ARCH)
  message(FATAL_ERROR "Name the Debian architecture to build for: -DHM_CROSS_ARCH=arm64 or HM_CROSS_ARCH=arm64")
endif()
set(HM_CROSS_ARCH ${HM_CROSS_ARCH} CACHE STRING "The Debian architecture cross-built for")

# hm_dpkg_architecture(VAR NAME): VAR = dpkg-architecture's DEB_HOST_NAME
# for HM_CROSS_ARCH.
function(hm_dpkg_architecture var name)
  execute_process(COMMAND dpkg-architecture -a${HM_CROSS_ARCH} -qDEB_HOST_${name}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR value STREQUAL "")
    message(FATAL_ERROR "dpkg-architecture knows no architecture '${HM_CROSS_ARCH}' (dpkg-dev installs it)")
  endif()
  set(${var} ${value} PARENT_SCOPE)
endfunction()
hm_dpkg_architecture(HM_CROSS_TRIPLET GNU_TYPE)
hm_dpkg_architecture(HM_CROSS_PROCESSOR GNU_CPU)
hm_dpkg_architecture(HM_CROSS_MULTIARCH_DIR MULTIARCH)
# qemu-user names its emulators after the GNU processor, except for these two
# families: i686 runs under qemu-i386, powerpc64le under qemu-ppc64le.
string(REGEX REPLACE "^i[3-6]86$" "i386" HM_CROSS_QEMU ${HM_CROSS_PROCESSOR})
string(REGEX REPLACE "^powerpc" "ppc" HM_CROSS_QEMU ${HM_CROSS_QEMU})

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${HM_CROSS_PROCESSOR})
set(CMAKE_C_COMPILER ${HM_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${HM_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${HM_CROSS_MULTIARCH_DIR})

# try_compile projects read this file again in a scratch folder: hand them the
# choices made for the real one.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES HM_CROSS_ARCH HM_CROSS_MULTIARCH HM_CROSS_SYSROOT)

if(HM_CROSS_MULTIARCH)
  set(QT_HOST_PATH /usr CACHE PATH "Where the host's Qt tools live")
  set(PKG_CONFIG_EXECUTABLE ${HM_CROSS_TRIPLET}-pkg-config CACHE FILEPATH "")
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${HM_CROSS_QEMU})
else()
  if(NOT HM_CROSS_SYSROOT)
    get_filename_component(HM_CROSS_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/../../build/sysroot/${HM_CROSS_ARCH} ABSOLUTE)
  endif()
  set(HM_CROSS_SYSROOT ${HM_CROSS_SYSROOT} CACHE PATH "Unpacked target packages (scripts/cross fetches them)")
  if(NOT EXISTS ${HM_CROSS_SYSROOT}/usr/include/mpfr.h)
    message(FATAL_ERROR "No MPFR in ${HM_CROSS_SYSROOT}: scripts/cross ${HM_CROSS_ARCH} fetches it")
  endif()
  set(CMAKE_FIND_ROOT_PATH ${HM_CROSS_SYSROOT})
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
  set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
  set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
  # A static program needs no loader, but the fast-math plug-in test loads a
  # shared library, which needs the cross compiler's C and C++ libraries.
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${HM_CROSS_QEMU} -L /usr/${HM_CROSS_TRIPLET})
endif()
