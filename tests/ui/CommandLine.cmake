# --help and --version answer with no display at all and open no window;
# a bad option fails the same way. The texts are Turkish where the user's
# language is.
# Run as: cmake -DPROGRAM=<hesap-makinesi> -DVERSION=<version> -P CommandLine.cmake
# For the Windows build, also -DEMULATOR=<wine-run and its arguments, split
# by '|'> -DWINDOWS=ON: lines end there in CR LF, as the C library writes
# text there.

string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
set(eol "\n")
if(WINDOWS)
  set(eol "\r\n")
endif()

# The language variables of each run, English unless a test sets them.
set(language LC_ALL=C.UTF-8)
function(run_program expected_status)
  execute_process(
    COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
            -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG ${language} ${EMULATOR} ${PROGRAM} ${ARGN}
    RESULT_VARIABLE status
    OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/command-line-out
    ERROR_FILE ${CMAKE_CURRENT_BINARY_DIR}/command-line-err
    TIMEOUT 20)
  read_output(out)
  read_output(err)
  if(NOT status STREQUAL "${expected_status}")
    message(FATAL_ERROR "'${ARGN}': expected exit status ${expected_status}, got '${status}'\n${out}${err}")
  endif()
  foreach(name out out_bytes err err_bytes)
    set(${name} "${${name}}" PARENT_SCOPE)
  endforeach()
endfunction()

# Bytes as "68 65 0d 0a ": execute_process's variables and file(READ) both
# lose the CR of each CR LF, so what must be exact is compared so.
function(as_bytes variable text)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "(..)" "\\1 " hex "${hex}")
  set(${variable} " ${hex}" PARENT_SCOPE)
endfunction()

# The stream `name` (out or err) of the last run as text and as bytes.
macro(read_output name)
  file(READ ${CMAKE_CURRENT_BINARY_DIR}/command-line-${name} ${name})
  file(READ ${CMAKE_CURRENT_BINARY_DIR}/command-line-${name} ${name}_bytes HEX)
  string(REGEX REPLACE "(..)" "\\1 " ${name}_bytes "${${name}_bytes}")
  set(${name}_bytes " ${${name}_bytes}")
endmacro()

foreach(option --version -v)
  run_program(0 ${option})
  as_bytes(expected "hesap-makinesi ${VERSION}${eol}")
  if(NOT out_bytes STREQUAL expected OR NOT err STREQUAL "")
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
  # Every line ends alike, the last too.
  as_bytes(line_end "${eol}")
  string(STRIP "${line_end}" line_end)
  set(line_end "${line_end} ")
  string(REPLACE "${line_end}" "" bare "${out_bytes}")
  string(FIND "${bare}" " 0a " lf)
  string(FIND "${bare}" " 0d " cr)
  string(FIND "${out_bytes}" "${line_end}" end REVERSE)
  string(LENGTH "${out_bytes}" length)
  string(LENGTH "${line_end}" line_end_length)
  math(EXPR end "${end} + ${line_end_length}")
  if(NOT lf EQUAL -1 OR NOT cr EQUAL -1 OR NOT end EQUAL length)
    message(FATAL_ERROR "${option}: expected every line to end in the platform's line end, got:\n${out}")
  endif()
endforeach()

run_program(1 --bogus)
as_bytes(expected "hesap-makinesi: unknown option '--bogus'${eol}")
string(FIND "${err_bytes}" "${expected}" at)
if(NOT out STREQUAL "" OR NOT at EQUAL 0)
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
    "LANGUAGE=tr LANG=C.UTF-8|Usage: "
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
as_bytes(expected "hesap-makinesi: bilinmeyen seçenek '--bogus'${eol}Seçenekler için 'hesap-makinesi --help' yazın.${eol}")
if(NOT out STREQUAL "" OR NOT err_bytes STREQUAL expected)
  message(FATAL_ERROR "--bogus in Turkish: expected the Turkish complaint on stderr only, got:\n${out}${err}")
endif()
set(language LC_ALL=C.UTF-8)

# Output that cannot be written is a failure, not a silent success. Windows
# has no full device, and under wine writes to /dev/full succeed.
if(WINDOWS)
  return()
endif()
execute_process(
  COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=tr_TR.UTF-8 ${EMULATOR} ${PROGRAM} --help
  RESULT_VARIABLE status
  OUTPUT_FILE /dev/full
  ERROR_FILE ${CMAKE_CURRENT_BINARY_DIR}/command-line-err
  TIMEOUT 20)
read_output(err)
as_bytes(expected "hesap-makinesi: standart çıktıya yazılamıyor${eol}")
if(NOT status EQUAL 1 OR NOT err_bytes STREQUAL expected)
  message(FATAL_ERROR "--help > /dev/full: expected status 1 and a complaint, got '${status}':\n${err}")
endif()
