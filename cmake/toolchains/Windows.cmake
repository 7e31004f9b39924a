# The toolchain file for 64-bit Windows, with Debian's mingw-w64 compilers
# (g++-mingw-w64-x86-64-posix: the POSIX thread model, which std::thread and
# Qt need). scripts/windows builds Qt, GMP, MPFR, libjpeg-turbo and
# GoogleTest with it and names their prefixes here, as the list
# HM_WINDOWS_PREFIX; the tests run under wine.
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
set(HM_WINDOWS_PREFIX "${HM_WINDOWS_PREFIX}" CACHE STRING "Where scripts/windows installed Qt and the libraries built for Windows")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES HM_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${HM_WINDOWS_TRIPLET} ${HM_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads the Windows libraries' files only.
set(hm_pkg_config_dirs)
foreach(prefix IN LISTS HM_WINDOWS_PREFIX)
  list(APPEND hm_pkg_config_dirs ${prefix}/lib/pkgconfig)
endforeach()
string(REPLACE ";" ":" hm_pkg_config_dirs "${hm_pkg_config_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${hm_pkg_config_dirs}")
set(ENV{PKG_CONFIG_PATH} "")
# Qt's moc, rcc, uic and lrelease come from the host's Qt of the same
# version, whose CMake files Debian keeps in the multiarch folder.
set(QT_HOST_PATH /usr CACHE PATH "Where the host's Qt tools live")
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
  OUTPUT_VARIABLE hm_build_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${hm_build_multiarch}/cmake CACHE PATH "The host's Qt CMake files")
# Where the program's DLLs are: the MinGW runtime's folders, as the cross
# compiler links it, and each prefix's bin. The tests run under wine, in the
# build's own prefix, with these on WINEPATH; the package takes its DLLs
# from them (cmake/WindowsPackage.cmake).
set(HM_WINDOWS_DLL_FOLDERS)
foreach(name libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
    OUTPUT_VARIABLE hm_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
  cmake_path(GET hm_dll PARENT_PATH hm_dll_folder)
  cmake_path(NORMAL_PATH hm_dll_folder)
  list(APPEND HM_WINDOWS_DLL_FOLDERS ${hm_dll_folder})
endforeach()
foreach(prefix IN LISTS HM_WINDOWS_PREFIX)
  list(APPEND HM_WINDOWS_DLL_FOLDERS ${prefix}/bin)
endforeach()
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run ${CMAKE_BINARY_DIR}/wine
  ${HM_WINDOWS_DLL_FOLDERS} --)
