# The decimal mark from Windows' regional settings (DecimalMark.sh).
find_package(Qt6 REQUIRED COMPONENTS Test)

add_executable(hm_setting_change SettingChange.cpp)
target_link_options(hm_setting_change PRIVATE -municode)
hm_warnings(hm_setting_change)

add_executable(windows_decimal_mark_test DecimalMarkTest.cpp)
target_link_libraries(windows_decimal_mark_test PRIVATE calc_ui Qt6::Test)
add_dependencies(windows_decimal_mark_test hm_setting_change)
hm_warnings(windows_decimal_mark_test)

add_test(NAME windows.decimal_mark
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/DecimalMark.sh $<TARGET_FILE:windows_decimal_mark_test>
          ${CMAKE_CURRENT_BINARY_DIR}/wine-decimal-mark ${CMAKE_CROSSCOMPILING_EMULATOR})
set_tests_properties(windows.decimal_mark PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180 LABELS wine)
