# The toolchain file for 64-bit Windows, with Debian's mingw-w64 compilers
# (g++-mingw-w64-x86-64-posix: the POSIX thread model, which std::thread and
# Qt need). scripts/windows builds Qt, GMP, MPFR and libjpeg-turbo with it
# into one prefix and names that prefix here as HM_WINDOWS_PREFIX; the tests
# run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(HM_WINDOWS_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HM_WINDOWS_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HM_WINDOWS_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${HM_WINDOWS_TRIPLET}-windres)
set(CMAKE_AR ${HM_WINDOWS_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${HM_WINDOWS_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT HM_WINDOWS_PREFIX)
  set(HM_WINDOWS_PREFIX $ENV{HM_WINDOWS_PREFIX})
endif()
set(HM_WINDOWS_PREFIX "${HM_WINDOWS_PREFIX}" CACHE PATH "Qt, GMP, MPFR and libjpeg-turbo built for Windows (scripts/windows)")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES HM_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${HM_WINDOWS_TRIPLET} ${HM_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Qt's moc, rcc and uic come from the host's Qt of the same version.
set(QT_HOST_PATH /usr CACHE PATH "Where the host's Qt tools live")
# Tests run under wine, in the build's own prefix, with the MinGW runtime's
# DLLs and the prefix's on WINEPATH.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
  OUTPUT_VARIABLE hm_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
  OUTPUT_VARIABLE hm_winpthread OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(hm_libstdcxx ${hm_libstdcxx} DIRECTORY)
get_filename_component(hm_winpthread ${hm_winpthread} DIRECTORY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run ${CMAKE_BINARY_DIR}/wine
  ${hm_libstdcxx} ${hm_winpthread} ${HM_WINDOWS_PREFIX}/bin --)
