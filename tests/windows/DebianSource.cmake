# Which unpacked source package hm_debian_source takes for a built library:
#   cmake -DWORK=<scratch folder> -P DebianSource.cmake
# The cache of scripts/windows keeps the sources of earlier versions.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/DebianSource.cmake)

set(HM_WINDOWS_SOURCES ${WORK}/sources)
file(REMOVE_RECURSE ${HM_WINDOWS_SOURCES})
foreach(package "mpfr4 4.2.0-9" "mpfr4 4.2.0-10" "mpfr4 4.2.1-1" "gmp 2:6.2.1+dfsg1-1.1" "qt6-base 6.4.20-1")
  string(REPLACE " " ";" package ${package})
  list(GET package 0 name)
  list(GET package 1 version)
  string(REPLACE ":" "_" folder ${name}-${version})
  file(WRITE ${HM_WINDOWS_SOURCES}/${folder}/debian/changelog "${name} (${version}) unstable; urgency=medium\n")
endforeach()
# What apt downloaded sits beside, with no changelog.
file(WRITE ${HM_WINDOWS_SOURCES}/mpfr4-4.2.1-2.debian-source/mpfr4_4.2.1-2.dsc "")

# Each case: package, upstream version of the built library, the version
# taken or "none".
set(failures 0)
foreach(case
    "mpfr4;4.2.0;4.2.0-10"          # the newest revision, by dpkg's order
    "mpfr4;4.2.1;4.2.1-1"
    "gmp;6.2.1;2:6.2.1+dfsg1-1.1"   # an epoch and a repacked upstream
    "qt6-base;6.4.2;none"           # 6.4.20 is another version
    "libjpeg-turbo;2.1.5;none")
  list(GET case 0 name)
  list(GET case 1 upstream)
  list(GET case 2 expected)
  set(hm_package_problems)
  hm_debian_source(${name} ${upstream} found)
  if(expected STREQUAL none)
    if(found_DIR OR NOT hm_package_problems MATCHES "no source of ${name} ${upstream}")
      message(SEND_ERROR "${name} ${upstream}: took ${found_DIR}, problems '${hm_package_problems}'")
    endif()
  elseif(NOT found_VERSION STREQUAL expected OR NOT EXISTS ${found_DIR}/debian/changelog OR hm_package_problems)
    message(SEND_ERROR "${name} ${upstream}: took ${found_VERSION} in '${found_DIR}', expected ${expected}")
  endif()
endforeach()
