# --help and --version answer with no display at all and open no window;
# a bad option fails the same way.
# Run as: cmake -DPROGRAM=<hesap-makinesi> -DVERSION=<version> -P CommandLine.cmake
function(run_program expected_status)
  execute_process(
    COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ${PROGRAM} ${ARGN}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 20)
  if(NOT status STREQUAL "${expected_status}")
    message(FATAL_ERROR "'${ARGN}': expected exit status ${expected_status}, got '${status}'\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

foreach(option --version -v)
  run_program(0 ${option})
  if(NOT out STREQUAL "hesap-makinesi ${VERSION}\n" OR NOT err STREQUAL "")
    message(FATAL_ERROR "${option}: expected the line 'hesap-makinesi ${VERSION}', got:\n${out}${err}")
  endif()
endforeach()

foreach(option --help -h)
  run_program(0 ${option})
  foreach(listed "--help" "--version" "-platform")
    string(FIND "${out}" "${listed}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${option}: '${listed}' missing from:\n${out}")
    endif()
  endforeach()
  if(NOT err STREQUAL "")
    message(FATAL_ERROR "${option}: expected nothing on stderr, got:\n${err}")
  endif()
endforeach()

run_program(1 --bogus)
if(NOT out STREQUAL "" OR NOT err MATCHES "^hesap-makinesi: unknown option '--bogus'\n")
  message(FATAL_ERROR "--bogus: expected the complaint on stderr only, got:\n${out}${err}")
endif()

# Output that cannot be written is a failure, not a silent success.
execute_process(
  COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ${PROGRAM} --help
  RESULT_VARIABLE status
  OUTPUT_FILE /dev/full
  ERROR_VARIABLE err
  TIMEOUT 20)
if(NOT status EQUAL 1 OR NOT err MATCHES "cannot write")
  message(FATAL_ERROR "--help > /dev/full: expected status 1 and a complaint, got '${status}':\n${err}")
endif()
