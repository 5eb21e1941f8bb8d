# The Windows installer of Tolvan Viewer, for the current user alone (no administrator rights),
# made by scripts/windows-installer.sh:
#
#   makensis -DVERSION=1.2.0 -DFILES=FOLDER -DICON=tolvan-viewer.ico -DOUTFILE=setup.exe installer.nsi
#
# FOLDER holds what the zip holds (both programs, LICENSE.txt, README.txt). The programs go into
# %LOCALAPPDATA%\Programs\Tolvan Viewer; the shortcut starts the window in
# %LOCALAPPDATA%\Tolvan Viewer, beside the history, so that TolvanV.ini lives there and no
# upgrade touches it. Uninstalling keeps the player's own things unless asked otherwise.
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define NAME "Tolvan Viewer"
!define PROGRAM "tolvan-viewer.exe"
# Where the player's own things live: TolvanV.ini (the shortcut's start folder) and the history.
!define DATA "$LOCALAPPDATA\${NAME}"
# The window's preferences (QSettings: organisation, then application).
!define PREFERENCES "Software\${NAME}\${NAME}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NAME}"
!define SHORTCUT "$SMPROGRAMS\${NAME}.lnk"
!define REMOVE_QUESTION "Remove your history of games, TolvanV.ini (the game's folder and your maps) and the window's preferences too?$\n$\nChoose No to keep them for a later install."

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${NAME} ${VERSION}"

# Windows wants four numbers; the fourth is always 0, as in the programs' own.
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${NAME} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Free software under the GNU General Public License, version 3 or later"
VIAddVersionKey /LANG=1033 "OriginalFilename" "tolvan-viewer-${VERSION}-windows-x64-setup.exe"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Start ${NAME}"
!define MUI_FINISHPAGE_RUN_FUNCTION StartAsTheShortcutDoes

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${FILES}\LICENSE.txt"
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    SetShellVarContext current
FunctionEnd

Function un.onInit
    SetShellVarContext current
FunctionEnd

# From the finish page: in the shortcut's start folder, or TolvanV.ini would go elsewhere.
Function StartAsTheShortcutDoes
    SetOutPath "${DATA}"
    Exec '"$INSTDIR\${PROGRAM}"'
FunctionEnd

Section "${NAME}"
    # Over an older version the files are replaced; the folder of the player's own things,
    # and the preferences, are left as they are.
    SetOutPath "$INSTDIR"
    File "${FILES}\tolvan-viewer.exe"
    File "${FILES}\tolvan-stats.exe"
    File "${FILES}\LICENSE.txt"
    File "${FILES}\README.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    # CreateShortcut takes the output folder as the shortcut's start folder.
    CreateDirectory "${DATA}"
    SetOutPath "${DATA}"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0 \
        SW_SHOWNORMAL "" "Shows Homeworld's end-of-game statistics and keeps a history of games"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM},0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Comments" "Homeworld's end-of-game statistics and a history of games"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
    Delete "${SHORTCUT}"
    Delete "$INSTDIR\tolvan-viewer.exe"
    Delete "$INSTDIR\tolvan-stats.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\uninstall.exe"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"

    # The player's own things stay unless the player says otherwise; so does a silent uninstall.
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "${REMOVE_QUESTION}" /SD IDNO IDNO kept
    Delete "${DATA}\history.sqlite"
    Delete "${DATA}\history.sqlite-wal"
    Delete "${DATA}\history.sqlite-shm"
    Delete "${DATA}\history.sqlite-journal"
    Delete "${DATA}\TolvanV.ini"
    # Only when empty: anything else the player put there stays.
    RMDir "${DATA}"
    DeleteRegKey HKCU "${PREFERENCES}"
    DeleteRegKey /ifempty HKCU "Software\${NAME}"
kept:
    # Last, so that a folder gone means the uninstall is done.
    RMDir "$INSTDIR"
SectionEnd
