# The project's warning flags, declared once. Whether a warning stops the
# build is the configuration's choice (CMAKE_COMPILE_WARNING_AS_ERROR, on in
# the presets CI uses), never the build files'.
#
# hm_warnings(TARGET [STRICT]): -Wshadow for every target; STRICT adds
# -Wconversion, for the engine and the code that drives it without Qt (Qt's
# headers do not build cleanly with it).
function(hm_warnings target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "STRICT" "" "")
  target_compile_options(${target} PRIVATE -Wshadow)
  if(arg_STRICT)
    target_compile_options(${target} PRIVATE -Wconversion)
  endif()
endfunction()
