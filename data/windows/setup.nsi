; SPDX-FileCopyrightText: 2026 The Velkaro developers
; SPDX-License-Identifier: MIT
; The Windows setup program: installs the release folder for the player alone, into a folder
; of theirs, where the game may write its autosave beside velkaro.exe; no administrator
; rights, no elevation prompt. MakeSetup.cmake defines VERSION, PUBLISHER, ICON, OUTFILE,
; SIZE_KB and the two generated lists INSTALL_FILES and REMOVE_FILES, which name exactly
; what the release holds: the uninstaller removes those and nothing else, so the player's
; autosave.sud and saved games stay, in an update as in an uninstall.
Unicode true
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

!define NAME "Velkaro"
!define EXE "velkaro.exe"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NAME}"

Name "${NAME}"
BrandingText "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
; Where Windows puts the programs that a user installs for themselves; a later setup
; finds the folder of the installed game.
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${NAME} setup"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}. MIT License."

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "Setup will install $(^NameDA), a Sudoku game, for you alone: into a folder of yours, where the game keeps your game in progress beside it, and with no administrator rights.$\r$\n$\r$\nIf $(^NameDA) is running, quit it first.$\r$\n$\r$\n$_CLICK"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; A game that runs holds velkaro.exe and its libraries open, and Windows refuses to replace
; or remove them: the setup and the uninstaller wait for the player to quit the game rather
; than leave it half updated or half removed. Quiet, they end at once, changing nothing.
!macro WAIT_UNTIL_THE_GAME_ENDS
  check_game:
  IfFileExists "$INSTDIR\${EXE}" 0 game_ended
  ClearErrors
  FileOpen $0 "$INSTDIR\${EXE}" a
  IfErrors 0 game_closed
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Velkaro is running. Quit the game, then choose Retry." /SD IDCANCEL IDRETRY check_game
  Abort "Velkaro is running."
  game_closed:
  FileClose $0
  game_ended:
!macroend

Section "Velkaro"
  SetShellVarContext current
  !insertmacro WAIT_UNTIL_THE_GAME_ENDS
  ; What an installed version shipped goes first, through its own uninstaller run in place,
  ; so that a file this version no longer ships does not stay behind for good; the
  ; player's files stay, as in any uninstall.
  IfFileExists "$INSTDIR\${UNINSTALLER}" 0 +2
  ExecWait '"$INSTDIR\${UNINSTALLER}" /S _?=$INSTDIR'
  !include "${INSTALL_FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  ; The shortcut starts the game in its own folder.
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  !insertmacro WAIT_UNTIL_THE_GAME_ENDS
  Delete "$SMPROGRAMS\${NAME}.lnk"
  !include "${REMOVE_FILES}"
  Delete "$INSTDIR\${UNINSTALLER}"
  ; The folder stays while it holds the player's autosave or saved games.
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
