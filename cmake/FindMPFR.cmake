# GNU MPFR and the GMP it is built on, as the imported target MPFR::MPFR.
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
  set(hm_mpfr_libraries ${MPFR_LIBRARY} ${GMP_LIBRARY})
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CMAKE_EXE_LINKER_FLAGS MATCHES "(^| )-static( |$)")
    # A program that links MPFR names the C++ runtime and the C library to
    # the dynamic linker first, after Qt: it looks up every symbol of the
    # program and of each library and plug-in it loads in that order, most
    # are found in those two, and MPFR and the libraries named after it
    # (TurboJPEG, xcb) lengthened every such look-up, 0.8 million
    # instructions at each start. By file name, as -lm and -lc are linker
    # scripts, which ld records last.
    list(PREPEND hm_mpfr_libraries stdc++ -l:libm.so.6 -l:libgcc_s.so.1 -l:libc.so.6)
  endif()
  add_library(MPFR::MPFR INTERFACE IMPORTED)
  set_target_properties(MPFR::MPFR PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${MPFR_INCLUDE_DIR};${GMP_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${hm_mpfr_libraries}")
endif()
mark_as_advanced(MPFR_INCLUDE_DIR GMP_INCLUDE_DIR MPFR_LIBRARY GMP_LIBRARY)
