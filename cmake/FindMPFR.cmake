# GNU MPFR and the GMP it is built on, as the imported target MPFR::MPFR (and
# MPFR::Headers, its headers alone).
# find_path/find_library honour a toolchain file's CMAKE_FIND_ROOT_PATH, so a
# cross build finds the target's copy; setting MPFR_LIBRARY and GMP_LIBRARY to
# the static archives links them statically.
find_path(MPFR_INCLUDE_DIR mpfr.h)
# gmp.h differs by processor: Debian keeps it in the multiarch folder.
find_path(GMP_INCLUDE_DIR gmp.h)
find_library(MPFR_LIBRARY mpfr)
find_library(GMP_LIBRARY gmp)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(MPFR REQUIRED_VARS MPFR_LIBRARY GMP_LIBRARY MPFR_INCLUDE_DIR GMP_INCLUDE_DIR)

if(MPFR_FOUND AND NOT TARGET MPFR::MPFR)
  # The headers alone, for code that loads the library itself (engine/Mpfr.cpp).
  add_library(MPFR::Headers INTERFACE IMPORTED)
  set_target_properties(MPFR::Headers PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${MPFR_INCLUDE_DIR};${GMP_INCLUDE_DIR}")
  add_library(MPFR::MPFR INTERFACE IMPORTED)
  set_target_properties(MPFR::MPFR PROPERTIES
    INTERFACE_LINK_LIBRARIES "MPFR::Headers;${MPFR_LIBRARY};${GMP_LIBRARY}")
  # The file a program that loads MPFR when it needs it opens: the shared
  # library's name with its interface version, as the dynamic linker would
  # record it (libmpfr.so.6). Empty where MPFR is linked statically.
  set(MPFR_SHARED_NAME "")
  get_filename_component(hm_mpfr_file "${MPFR_LIBRARY}" REALPATH)
  get_filename_component(hm_mpfr_file "${hm_mpfr_file}" NAME)
  if(hm_mpfr_file MATCHES "^(libmpfr[.]so[.][0-9]+)([.][0-9]+)*$")
    set(MPFR_SHARED_NAME "${CMAKE_MATCH_1}")
  endif()
endif()
mark_as_advanced(MPFR_INCLUDE_DIR GMP_INCLUDE_DIR MPFR_LIBRARY GMP_LIBRARY)
