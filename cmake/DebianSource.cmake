# hm_debian_source, for cmake/WindowsPackage.cmake; a module of its own so
# that tests/windows/DebianSource.cmake can run it with cmake -P.

# hm_debian_source(NAME UPSTREAM VAR): the unpacked source package NAME in
# HM_WINDOWS_SOURCES whose upstream version is that of the built library,
# UPSTREAM ("6.2.1" for gmp 2:6.2.1+dfsg1-1.1); of several, the newest, which
# is the one scripts/windows built last. Sets VAR_DIR and VAR_VERSION; with
# none, adds the reason to hm_package_problems.
function(hm_debian_source name upstream var)
  file(GLOB changelogs "${HM_WINDOWS_SOURCES}/*/debian/changelog")
  set(best_dir)
  set(best_version)
  string(LENGTH "${upstream}" length)
  foreach(changelog IN LISTS changelogs)
    file(STRINGS ${changelog} head LIMIT_COUNT 1)
    if(NOT head MATCHES "^([^ ]+) \\(([^)]+)\\)" OR NOT CMAKE_MATCH_1 STREQUAL name)
      continue()
    endif()
    set(version ${CMAKE_MATCH_2})
    string(REGEX REPLACE "^[0-9]+:" "" plain "${version}")
    string(SUBSTRING "${plain}" 0 ${length} start)
    string(SUBSTRING "${plain}" ${length} 1 next)
    # 6.4.2 is not 6.4.20.
    if(NOT start STREQUAL upstream OR next MATCHES "[0-9.]")
      continue()
    endif()
    if(best_version)
      execute_process(COMMAND dpkg --compare-versions ${version} gt ${best_version} RESULT_VARIABLE older)
      if(older)
        continue()
      endif()
    endif()
    get_filename_component(dir ${changelog} DIRECTORY)
    get_filename_component(best_dir ${dir} DIRECTORY)
    set(best_version ${version})
  endforeach()
  if(NOT best_dir)
    set(hm_package_problems ${hm_package_problems}
      "no source of ${name} ${upstream} in HM_WINDOWS_SOURCES (${HM_WINDOWS_SOURCES})" PARENT_SCOPE)
  endif()
  set(${var}_DIR ${best_dir} PARENT_SCOPE)
  set(${var}_VERSION ${best_version} PARENT_SCOPE)
endfunction()
