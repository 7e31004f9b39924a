# The Windows program as one folder: the executable, the DLLs and Qt plugins
# it loads, Qt's Turkish texts, the licences of all of it and SOURCES.txt,
# which names the sources each was built from. Qt looks for its plugins and
# translations beside the executable, so no qt.conf is needed. The target
# windows_installer installs this tree into a staging folder and makes the
# installer and the portable zip from it (windows/Package.cmake).
#
# GMP and MPFR stay DLLs, like Qt: the LGPL lets a user put their own build
# in place of ours, which a static link would allow only by relinking our
# object files.

set(hm_windows ${CMAKE_CURRENT_LIST_DIR}/windows)

# Where scripts/windows unpacked the Debian sources of what it built, one
# folder per package (the licences come from them).
if(NOT HM_WINDOWS_SOURCES)
  set(HM_WINDOWS_SOURCES "$ENV{HM_WINDOWS_SOURCES}")
endif()
set(HM_WINDOWS_SOURCES "${HM_WINDOWS_SOURCES}" CACHE PATH
  "Where scripts/windows unpacked the Debian sources of Qt, GMP, MPFR and libjpeg-turbo")

# The build and the tests need none of this, so a missing piece only stops
# the install and the installer, saying what is missing.
set(hm_package_problems)

include(${CMAKE_CURRENT_LIST_DIR}/DebianSource.cmake)

# hm_host_package(FILE VAR): the Debian package of the build machine that
# holds FILE. Sets VAR (the binary package) and VAR_VERSION (that of its
# source package, which is named in SOURCES.txt.in).
function(hm_host_package file var)
  execute_process(COMMAND dpkg-query -S ${file} OUTPUT_VARIABLE owner RESULT_VARIABLE failed ERROR_QUIET)
  if(failed OR NOT owner MATCHES "^([^:,]+)")
    set(hm_package_problems ${hm_package_problems} "no installed package holds ${file}" PARENT_SCOPE)
    return()
  endif()
  set(package ${CMAKE_MATCH_1})
  execute_process(COMMAND dpkg-query -W "-f=\${source:Version}" ${package} OUTPUT_VARIABLE version)
  set(${var} ${package} PARENT_SCOPE)
  set(${var}_VERSION ${version} PARENT_SCOPE)
endfunction()

# hm_required_file(VAR NAME FOLDER...): the first NAME in the folders.
function(hm_required_file var name)
  find_file(${var} ${name} PATHS ${ARGN} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${var})
    set(hm_package_problems ${hm_package_problems} "no ${name} in ${ARGN}" PARENT_SCOPE)
  endif()
endfunction()

# The MinGW runtime's DLLs, whose Debian packages give their licences. Which
# DLLs ship is found at install time, from what the program imports.
hm_required_file(HM_LIBSTDCXX_DLL libstdc++-6.dll ${HM_WINDOWS_DLL_FOLDERS})
hm_required_file(HM_WINPTHREAD_DLL libwinpthread-1.dll ${HM_WINDOWS_DLL_FOLDERS})
hm_host_package(${HM_LIBSTDCXX_DLL} hm_gcc_runtime)
hm_host_package(${HM_WINPTHREAD_DLL} hm_mingw_w64)

# Qt's own Turkish texts are the host's (qt6-translations-l10n), of the same
# Qt version: a .qm file is the same on every system.
hm_required_file(HM_QT_TRANSLATION qtbase_tr.qm ${QT_HOST_PATH}/share/qt6/translations)
if(HM_QT_TRANSLATION)
  hm_host_package(${HM_QT_TRANSLATION} hm_qt_translations)
endif()

# The sources, by the versions of what was built.
file(STRINGS ${GMP_INCLUDE_DIR}/gmp.h gmp_version_lines REGEX "^#define __GNU_MP_VERSION(_MINOR|_PATCHLEVEL)? ")
string(REGEX REPLACE "[^;]* ([0-9]+);[^;]* ([0-9]+);[^;]* ([0-9]+)" "\\1.\\2.\\3" hm_gmp_upstream "${gmp_version_lines}")
file(STRINGS ${MPFR_INCLUDE_DIR}/mpfr.h mpfr_version_line REGEX "^#define MPFR_VERSION_STRING ")
string(REGEX REPLACE ".*\"(.*)\".*" "\\1" hm_mpfr_upstream "${mpfr_version_line}")
if(NOT HM_WINDOWS_SOURCES)
  list(APPEND hm_package_problems
    "HM_WINDOWS_SOURCES is not set: scripts/windows sets it to where it unpacked the sources")
else()
  hm_debian_source(qt6-base ${Qt6_VERSION} hm_qt_src)
  hm_debian_source(gmp ${hm_gmp_upstream} hm_gmp_src)
  hm_debian_source(mpfr4 ${hm_mpfr_upstream} hm_mpfr_src)
  hm_debian_source(libjpeg-turbo ${TURBOJPEG_VERSION} hm_jpeg_src)
endif()

# Who makes it, and the licence page's text, which names the holders.
include(${hm_windows}/Names.cmake)
set(hm_names ${CMAKE_BINARY_DIR}/windows/Names.nsh)
file(CONFIGURE OUTPUT ${hm_names}
  CONTENT "!define PUBLISHER \"@HM_PUBLISHER@\"\n!define COPYRIGHT \"@HM_COPYRIGHT@\"\n" @ONLY)
set(hm_licence_page ${CMAKE_BINARY_DIR}/windows/Licence.txt)
configure_file(${hm_windows}/Licence.txt.in ${hm_licence_page} @ONLY)

# scripts/windows builds this after the rest.
find_program(HM_MAKENSIS makensis)
find_program(HM_ZIP zip)
add_custom_target(windows_installer
  COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DNAME=hesap-makinesi-${PROJECT_VERSION}-win64
    -DVERSION=${PROJECT_VERSION} -DAPP_ID=${HM_APP_ID} -DICON=${PROJECT_SOURCE_DIR}/data/icons/hesap-makinesi.ico
    -DLICENCE=${hm_licence_page} -DNAMES=${hm_names} -DMAKENSIS=${HM_MAKENSIS} -DZIP=${HM_ZIP}
    -P ${hm_windows}/Package.cmake
  VERBATIM)
add_dependencies(windows_installer hesap-makinesi hesap-makinesi-console)

if(hm_package_problems)
  list(JOIN hm_package_problems "\n  " problems)
  install(CODE "message(FATAL_ERROR \"The Windows package cannot be made:\n  ${problems}\")")
  return()
endif()

install(TARGETS hesap-makinesi hesap-makinesi-console RUNTIME DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin LIBRARY DESTINATION platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin LIBRARY DESTINATION styles)
install(FILES ${HM_QT_TRANSLATION} DESTINATION translations)

# The DLLs the programs and the plugins import, and theirs in turn, found
# as Windows would find them, in the folders the toolchain file puts on the
# tests' WINEPATH: Qt's, the libraries scripts/windows built, the MinGW
# runtime's. What none of them holds is Windows' own, which no DLL named
# like a library's or Qt's is. CMake looks for an imported name in lower
# case, as Windows would find it in any case, so it looks in a folder of
# links by lower-case names, the first folder's where two hold one name.
# Without their debugging symbols the DLLs are less than half their size;
# --strip only does the program's own targets.
install(CODE "
  set(links \"${CMAKE_BINARY_DIR}/windows/dll-links\")
  file(REMOVE_RECURSE \${links})
  file(MAKE_DIRECTORY \${links})
  foreach(folder ${HM_WINDOWS_DLL_FOLDERS})
    file(GLOB found LIST_DIRECTORIES false \"\${folder}/*.[Dd][Ll][Ll]\")
    foreach(dll IN LISTS found)
      get_filename_component(name \${dll} NAME)
      string(TOLOWER \${name} name)
      if(NOT EXISTS \${links}/\${name})
        file(CREATE_LINK \${dll} \${links}/\${name} SYMBOLIC)
      endif()
    endforeach()
  endforeach()
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND \"${CMAKE_OBJDUMP}\")
  set(plugins \"$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>\" \"$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>\")
  file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES \"$<TARGET_FILE:hesap-makinesi>\" \"$<TARGET_FILE:hesap-makinesi-console>\"
    LIBRARIES \${plugins}
    DIRECTORIES \${links}
    PRE_EXCLUDE_REGEXES \"^api-ms-\" \"^ext-ms-\"
    RESOLVED_DEPENDENCIES_VAR links_found
    UNRESOLVED_DEPENDENCIES_VAR windows_dlls)
  list(FILTER windows_dlls INCLUDE REGEX \"^(lib|qt)\")
  if(windows_dlls)
    message(FATAL_ERROR \"No DLL folder holds \${windows_dlls}: ${HM_WINDOWS_DLL_FOLDERS}\")
  endif()
  set(dlls)
  foreach(link IN LISTS links_found)
    file(REAL_PATH \${link} dll)
    list(APPEND dlls \${dll})
  endforeach()
  file(INSTALL \${dlls} DESTINATION \"\${CMAKE_INSTALL_PREFIX}\")
  if(CMAKE_INSTALL_DO_STRIP)
    set(installed platforms/$<TARGET_FILE_NAME:Qt6::QWindowsIntegrationPlugin>
      styles/$<TARGET_FILE_NAME:Qt6::QWindowsVistaStylePlugin>)
    foreach(dll IN LISTS dlls)
      get_filename_component(name \${dll} NAME)
      list(APPEND installed \${name})
    endforeach()
    foreach(dll IN LISTS installed)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${CMAKE_INSTALL_PREFIX}/\${dll}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

# Each component's licence texts and Debian's copyright file, which names
# every holder, the parts Qt bundles (FreeType, HarfBuzz, libpng, PCRE2,
# zlib, ...) among them. The texts Debian's files only point to in
# /usr/share/common-licenses come from the sources. Names get .txt so that
# Windows opens them.
set(hm_licences licences)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${hm_licences}/hesap-makinesi RENAME LICENSE.txt)
# hm_licence_files(FOLDER FILE...): FILE installed as FOLDER/<its name>.txt.
function(hm_licence_files folder)
  foreach(file IN LISTS ARGN)
    get_filename_component(name ${file} NAME)
    if(NOT name MATCHES "\\.txt$")
      string(APPEND name .txt)
    endif()
    install(FILES ${file} DESTINATION ${hm_licences}/${folder} RENAME ${name})
  endforeach()
endfunction()
# Qt under the LGPL: its commercial licence and the documentation's GFDL do
# not apply to what ships.
file(GLOB hm_qt_licences ${hm_qt_src_DIR}/LICENSES/*.txt)
list(FILTER hm_qt_licences EXCLUDE REGEX "/(LicenseRef-Qt-Commercial|GFDL-[^/]*)\\.txt$")
hm_licence_files(qt ${hm_qt_licences} ${hm_qt_src_DIR}/debian/copyright)
hm_licence_files(qt-translations /usr/share/doc/${hm_qt_translations}/copyright)
hm_licence_files(gmp ${hm_gmp_src_DIR}/COPYING.LESSERv3 ${hm_gmp_src_DIR}/COPYINGv2
  ${hm_gmp_src_DIR}/COPYINGv3 ${hm_gmp_src_DIR}/debian/copyright)
hm_licence_files(mpfr ${hm_mpfr_src_DIR}/COPYING.LESSER ${hm_mpfr_src_DIR}/COPYING ${hm_mpfr_src_DIR}/debian/copyright)
hm_licence_files(libjpeg-turbo ${hm_jpeg_src_DIR}/LICENSE.md ${hm_jpeg_src_DIR}/README.ijg
  ${hm_jpeg_src_DIR}/debian/copyright)
# libgcc and libstdc++: GPLv3 with the GCC Runtime Library Exception, whose
# text is in Debian's copyright file; the GPL's own text is MPFR's copy.
hm_licence_files(gcc-runtime /usr/share/doc/${hm_gcc_runtime}/copyright)
install(FILES ${hm_mpfr_src_DIR}/COPYING DESTINATION ${hm_licences}/gcc-runtime RENAME GPL-3.txt)
hm_licence_files(mingw-w64 /usr/share/doc/${hm_mingw_w64}/copyright)

configure_file(${hm_windows}/SOURCES.txt.in ${CMAKE_BINARY_DIR}/windows/SOURCES.txt @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/windows/SOURCES.txt DESTINATION .)
