# Who the Windows program and its installer name as their maker, in Turkish
# as the rest of what a Windows user reads of them: the version resources'
# CompanyName and LegalCopyright, and the uninstall entry's Publisher. The
# year and the holders are LICENSE's.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE hm_copyright_line REGEX "^Copyright \\(c\\) [0-9]+ " LIMIT_COUNT 1)
if(NOT hm_copyright_line MATCHES "^Copyright \\(c\\) ([0-9]+(-[0-9]+)?) The Hesap Makinesi developers$")
  message(FATAL_ERROR "LICENSE has no line 'Copyright (c) YEAR The Hesap Makinesi developers'")
endif()
set(HM_PUBLISHER "Hesap Makinesi geliştiricileri")
set(HM_COPYRIGHT "Telif hakkı © ${CMAKE_MATCH_1} ${HM_PUBLISHER}")
