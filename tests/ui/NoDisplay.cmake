# Started with no display at all, the program must say so in one line on
# stderr and exit with status 1: no Qt abort, no core dump. The line is in
# the user's language as --help is: Turkish for tr, English for the rest.
# Run as: cmake -DPROGRAM=<hesap-makinesi> -P NoDisplay.cmake
set(english "hesap-makinesi: no display to open the window on (set DISPLAY or WAYLAND_DISPLAY, or pass -platform)\n")
set(turkish "hesap-makinesi: pencerenin açılacağı bir ekran yok (DISPLAY ya da WAYLAND_DISPLAY değişkenini ayarlayın ya da -platform verin)\n")
foreach(case
    "LC_ALL=C.UTF-8|english"
    "LC_ALL=en_US.UTF-8|english"
    "LC_ALL=tr_TR.UTF-8|turkish"
    "LANGUAGE=tr:en LANG=en_US.UTF-8|turkish"
    "LANGUAGE=tr LANG=C|english")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 language)
  list(GET case 1 expected)
  separate_arguments(language)
  execute_process(
    COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM
            -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG ${language} ${PROGRAM}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 20)
  if(NOT status STREQUAL "1")
    message(FATAL_ERROR "${language}: expected exit status 1, got '${status}'")
  endif()
  if(NOT err STREQUAL "${${expected}}")
    message(FATAL_ERROR "${language}: expected on stderr the one line\n${${expected}}got:\n${err}")
  endif()
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "${language}: expected nothing on stdout, got:\n${out}")
  endif()
endforeach()
