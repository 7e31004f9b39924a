# --help and --version answer with no display at all and open no window;
# a bad option fails the same way. The texts are Turkish where the user's
# language is.
# Run as: cmake -DPROGRAM=<hesap-makinesi> -DVERSION=<version> -P CommandLine.cmake

# The language variables of each run, English unless a test sets them.
set(language LC_ALL=C.UTF-8)
function(run_program expected_status)
  execute_process(
    COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
            -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG ${language} ${PROGRAM} ${ARGN}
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

# The language as gettext picks it: LANGUAGE first, then LC_ALL, LC_MESSAGES
# and LANG; LANGUAGE counts only outside the C locale.
foreach(case
    "LC_ALL=tr_TR.UTF-8|Kullanım: "
    "LANG=tr_TR.UTF-8|Kullanım: "
    "LANG=en_US.UTF-8 LC_MESSAGES=tr_TR.UTF-8|Kullanım: "
    "LANGUAGE=tr:en LANG=en_US.UTF-8|Kullanım: "
    "LC_ALL=en_US.UTF-8|Usage: "
    "LANG=tr_TR.UTF-8 LC_MESSAGES=C|Usage: "
    "LANG=tr_TR.UTF-8 LC_ALL=POSIX|Usage: "
    "LANGUAGE=tr LANG=C|Usage: "
    "LANGUAGE=en LANG=tr_TR.UTF-8|Usage: ")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 language)
  list(GET case 1 start)
  separate_arguments(language)
  run_program(0 --help)
  string(FIND "${out}" "${start}" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "${language} --help: expected a help beginning '${start}', got:\n${out}")
  endif()
endforeach()

set(language LC_ALL=tr_TR.UTF-8)
run_program(1 --bogus)
if(NOT out STREQUAL "" OR NOT err STREQUAL "hesap-makinesi: bilinmeyen seçenek '--bogus'\nSeçenekler için 'hesap-makinesi --help' yazın.\n")
  message(FATAL_ERROR "--bogus in Turkish: expected the Turkish complaint on stderr only, got:\n${out}${err}")
endif()
set(language LC_ALL=C.UTF-8)

# Output that cannot be written is a failure, not a silent success.
execute_process(
  COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=tr_TR.UTF-8 ${PROGRAM} --help
  RESULT_VARIABLE status
  OUTPUT_FILE /dev/full
  ERROR_VARIABLE err
  TIMEOUT 20)
if(NOT status EQUAL 1 OR NOT err STREQUAL "hesap-makinesi: standart çıktıya yazılamıyor\n")
  message(FATAL_ERROR "--help > /dev/full: expected status 1 and a complaint, got '${status}':\n${err}")
endif()
