; The installer for 64-bit Windows. Package.cmake runs makensis on it with
; VERSION, APP_ID, OUTFILE, SIZE_KB (the installed size), ICON, LICENCE (the
; licence page's text), NAMES (PUBLISHER and COPYRIGHT) and INSTALL_FILES,
; UNINSTALL_FILES and UNINSTALL_FOLDERS, the lists it wrote from the staged
; tree.
;
; One copy for every user of the machine, in Program Files: only an
; administrator can change what the program loads from there. /S installs
; and uninstalls without a question. Neither changes anything while the
; program runs: they ask for it to be closed, and silently end with status
; 2 (the uninstaller's own status comes back only with _?=, as Windows
; starts it from a copy of itself).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include LogicLib.nsh
!include MUI2.nsh
!include "${NAMES}"

!define PRODUCT "Hesap Makinesi"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_ID}"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
; The program holds this mutex while it runs (app/main.cpp).
!define RUNNING_MUTEX "Global\${APP_ID}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" InstallLocation
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"

; Neither licence asks to be accepted: the page informs, İleri goes on.
!define MUI_PAGE_HEADER_TEXT "Lisanslar"
!define MUI_PAGE_HEADER_SUBTEXT "${PRODUCT} ve birlikte gelen kitaplıklar özgür yazılımdır."
!define MUI_LICENSEPAGE_TEXT_TOP "${PRODUCT} ve birlikte gelen kitaplıkların lisansları:"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Devam etmek için İleri düğmesine basın."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
; NSIS's own has "şeçiniz".
!define MUI_PAGE_HEADER_SUBTEXT "${PRODUCT} programını kurmak istediğiniz dizini seçiniz."
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; NSIS's own Turkish text has a double space and "bilgisayariniza".
!define MUI_FINISHPAGE_TITLE "${PRODUCT} kuruldu"
!define MUI_FINISHPAGE_TEXT "${PRODUCT} bilgisayarınıza yüklendi.$\r$\n$\r$\nKurulumu kapatmak için Bitir düğmesine basın."
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "${PRODUCT}'ni başlat"
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
; NSIS's own has "Litfen".
!define MUI_PAGE_HEADER_SUBTEXT "Lütfen ${PRODUCT} programı sisteminizden kaldırılırken bekleyiniz."
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Turkish"
; NSIS's own texts for a file that cannot be written name a "Dur" button,
; which Windows calls otherwise; these name none.
LangString ^FileError ${LANG_TURKISH} "Dosya yazmak için açılamadı:$\r$\n$\r$\n$0$\r$\n$\r$\nOnu kullanan programı kapatıp yeniden deneyebilir, bu dosyayı atlayabilir ya da kurulumu durdurabilirsiniz."
LangString ^FileError_NoIgnore ${LANG_TURKISH} "Dosya yazmak için açılamadı:$\r$\n$\r$\n$0$\r$\n$\r$\nOnu kullanan programı kapatıp yeniden deneyebilir ya da kurulumu durdurabilirsiniz."

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_TURKISH} ProductName "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_TURKISH} ProductVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_TURKISH} FileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_TURKISH} CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_TURKISH} FileDescription "${PRODUCT} ${VERSION} kurulumu"
VIAddVersionKey /LANG=${LANG_TURKISH} LegalCopyright "${COPYRIGHT}"

; WaitForProgram TEXT: returns once no Hesap Makinesi runs, in any session.
; Interactively it asks for the program to be closed until it is or the
; user gives up; silently it ends the installer with status 2. Either way
; nothing has been changed yet.
!macro WAIT_FOR_PROGRAM un
  Function ${un}WaitForProgram
    Exch $0
    ${Do}
      System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p .r1'
      ${If} $1 == 0
        ${Break}
      ${EndIf}
      System::Call 'kernel32::CloseHandle(p r1)'
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCT} çalışıyor. $0" /SD IDCANCEL IDRETRY retry
      SetErrorLevel 2
      Quit
      retry:
    ${Loop}
    Pop $0
  FunctionEnd
!macroend
!insertmacro WAIT_FOR_PROGRAM ""
!insertmacro WAIT_FOR_PROGRAM "un."

Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

; The installer runs with administrator rights, which a program it started
; would inherit; Explorer starts it as the user who is logged in.
Function StartProgram
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\hesap-makinesi.exe"'
FunctionEnd

Section
  Push "Kurulumun sürmesi için programı kapatıp yeniden deneyin."
  Call WaitForProgram
  ; An earlier copy goes first, by its own uninstaller, which knows its
  ; files: this one's list may differ. _?= keeps it in place and waits.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" InstallLocation
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\uninstall.exe"
    ClearErrors
    ExecWait '"$0\uninstall.exe" /S _?=$0' $1
    ${If} ${Errors}
    ${OrIf} $1 != 0
      MessageBox MB_ICONSTOP "Önceki kurulum kaldırılamadı; hiçbir şey değiştirilmedi." /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
    Delete "$0\uninstall.exe"
    RMDir "$0"
  ${EndIf}

  !include "${INSTALL_FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The shortcut's working folder is the output folder.
  SetOutPath "$INSTDIR"
  CreateShortCut "${SHORTCUT}" "$INSTDIR\hesap-makinesi.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayName "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" Publisher "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\uninstall.exe" /S'
  ; Unquoted, the path and the icon's index, as Add/Remove reads it.
  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\hesap-makinesi.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" EstimatedSize ${SIZE_KB}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoRepair 1
SectionEnd

Section Uninstall
  Push "Kaldırmanın sürmesi için programı kapatıp yeniden deneyin."
  Call un.WaitForProgram
  ClearErrors
  !include "${UNINSTALL_FILES}"
  ; A file still in use, by whatever: the uninstaller and its entry stay,
  ; so that it can be run again.
  ${If} ${Errors}
    MessageBox MB_ICONSTOP "Bazı dosyalar kullanımda olduğu için silinemedi. Onları kullanan programları kapatıp kaldırmayı yeniden deneyin." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  !include "${UNINSTALL_FOLDERS}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; Run as NSIS's copy in the temp folder, this asks for that folder to go
  ; at the next start of Windows. NSIS asks for its copy to go then, but
  ; asks for the folder first, while the copy is still in it.
  ${If} $EXEDIR != $INSTDIR
    RMDir /REBOOTOK "$EXEDIR"
  ${EndIf}
  Delete "${SHORTCUT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
