# Makes the installer and the portable zip from one staged install tree:
#   cmake -DBUILD=... -DNAME=hesap-makinesi-<version>-win64 -DVERSION=...
#         -DAPP_ID=... -DICON=... -DLICENCE=... -DNAMES=... -DMAKENSIS=...
#         -DZIP=... -P Package.cmake
# The tree goes to BUILD/package/NAME; NAME.exe and NAME.zip beside BUILD's
# executables. The installer's lists of files are written from the tree, so
# its uninstaller removes exactly what it installed.
foreach(tool MAKENSIS ZIP)
  if(NOT EXISTS "${${tool}}")
    message(FATAL_ERROR "windows_installer: no ${tool} program (scripts/setup windows installs nsis and zip)")
  endif()
endforeach()

set(stage ${BUILD}/package/${NAME})
file(REMOVE_RECURSE ${BUILD}/package)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${stage} --strip
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${stage} ${stage}/*)
list(SORT files)
set(install_list "")
set(uninstall_list "")
set(folder_list "")
set(folders)
set(bytes 0)
set(out_path "none yet")
foreach(file IN LISTS files)
  get_filename_component(folder ${file} DIRECTORY)
  string(REPLACE / \\ windows_file ${file})
  if(NOT folder STREQUAL out_path)
    string(REPLACE / \\ windows_folder "\\${folder}")
    if(NOT folder)
      set(windows_folder "")
    endif()
    string(APPEND install_list "SetOutPath \"$INSTDIR${windows_folder}\"\n")
    set(out_path "${folder}")
  endif()
  string(APPEND install_list "File \"${stage}/${file}\"\n")
  string(APPEND uninstall_list "Delete \"$INSTDIR\\${windows_file}\"\n")
  while(folder)
    list(APPEND folders ${folder})
    get_filename_component(folder ${folder} DIRECTORY)
  endwhile()
  file(SIZE ${stage}/${file} size)
  math(EXPR bytes "${bytes} + ${size}")
endforeach()
# Inner folders before the ones that hold them; RMDir without /r leaves a
# folder the user put something in.
list(REMOVE_DUPLICATES folders)
list(SORT folders)
list(REVERSE folders)
foreach(folder IN LISTS folders)
  string(REPLACE / \\ folder ${folder})
  string(APPEND folder_list "RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
file(WRITE ${BUILD}/package/install-files.nsh "${install_list}")
file(WRITE ${BUILD}/package/uninstall-files.nsh "${uninstall_list}")
file(WRITE ${BUILD}/package/uninstall-folders.nsh "${folder_list}")
math(EXPR kilobytes "(${bytes} + 1023) / 1024")

set(installer ${BUILD}/${NAME}.exe)
file(REMOVE ${installer})
execute_process(COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8
  -DVERSION=${VERSION} -DAPP_ID=${APP_ID} -DOUTFILE=${installer} -DSIZE_KB=${kilobytes}
  -DICON=${ICON} -DLICENCE=${LICENCE} -DNAMES=${NAMES}
  -DINSTALL_FILES=${BUILD}/package/install-files.nsh -DUNINSTALL_FILES=${BUILD}/package/uninstall-files.nsh
  -DUNINSTALL_FOLDERS=${BUILD}/package/uninstall-folders.nsh
  ${CMAKE_CURRENT_LIST_DIR}/Installer.nsi
  COMMAND_ERROR_IS_FATAL ANY)

# The portable copy unpacks into a folder of its own.
set(zip ${BUILD}/${NAME}.zip)
file(REMOVE ${zip})
execute_process(COMMAND ${ZIP} -q -X -r -9 ${zip} ${NAME} WORKING_DIRECTORY ${BUILD}/package
  COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Made ${installer} and ${zip}")
