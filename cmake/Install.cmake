# Desktop integration, laid out with GNUInstallDirs: the program, its desktop
# entry, AppStream metainfo and icons, all named by HM_APP_ID (set in the
# top-level CMakeLists.txt).

# An engine-only build has nothing to launch.
if(NOT TARGET hesap-makinesi)
  return()
endif()
# Windows has a folder of its own for the program and what it loads.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsPackage.cmake)
  return()
endif()

set(hm_data ${PROJECT_SOURCE_DIR}/data)

install(TARGETS hesap-makinesi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${hm_data}/hesap-makinesi.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${hm_data}/tr/hesap-makinesi.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/tr/man1)
install(FILES ${hm_data}/${HM_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${hm_data}/${HM_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Only the app's own icons: make-icons.sh keeps nothing else in the tree, but
# a stray file dropped there must not ship.
install(DIRECTORY ${hm_data}/icons/hicolor
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
  FILES_MATCHING PATTERN "${HM_APP_ID}.png" PATTERN "${HM_APP_ID}.svg")
# Debian looks for the licence under this name; elsewhere it is just a copy.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/hesap-makinesi RENAME copyright)
