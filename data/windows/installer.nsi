; installer.nsi -- life50's installer for one user, no administrator rights: the programs in
; the user's own program folder, a Start menu entry on the board kept in the user's folder,
; the .l50 file type, the folder on the user's PATH, an uninstaller that takes it all away.
; makensis -DVERSION=X.Y.Z -DSTAGE=FOLDER -DOUTFILE=SETUP.EXE installer.nsi (FOLDER: the zip's)
Unicode true
; 64-bit, as the programs are (and the only kind a 64-bit-only wine runs).
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma
ManifestDPIAware true

!include LogicLib.nsh
!include StrFunc.nsh
!include WinMessages.nsh
${StrStr}
${UnStrRep}

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\life50"
!define CLASSES "Software\Classes"
!define TYPE "life50.board"

Name "life50 ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\life50"
Icon "${STAGE}\life50.ico"
UninstallIcon "${STAGE}\life50.ico"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "life50"
VIAddVersionKey "FileDescription" "life50 ${VERSION} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "2026 life50 maintainers"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; The user's PATH (HKCU\Environment) with the install folder at its end, once.
Function AddToPath
    ReadRegStr $0 HKCU "Environment" "Path"
    ${StrStr} $1 ";$0;" ";$INSTDIR;"
    ${If} $1 == ""
        ${If} $0 == ""
            WriteRegExpandStr HKCU "Environment" "Path" "$INSTDIR"
        ${Else}
            WriteRegExpandStr HKCU "Environment" "Path" "$0;$INSTDIR"
        ${EndIf}
        SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=500
    ${EndIf}
FunctionEnd

; The install folder out of the user's PATH again; a PATH of nothing else goes too.
Function un.RemoveFromPath
    ReadRegStr $0 HKCU "Environment" "Path"
    ${UnStrRep} $1 ";$0;" ";$INSTDIR;" ";"
    StrCpy $1 $1 "" 1
    StrCpy $1 $1 -1
    ${If} $1 == ""
        DeleteRegValue HKCU "Environment" "Path"
    ${Else}
        WriteRegExpandStr HKCU "Environment" "Path" "$1"
    ${EndIf}
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=500
FunctionEnd

Section
    SetOutPath "$INSTDIR"
    File "${STAGE}\life50.exe"
    File "${STAGE}\life50-console.exe"
    File "${STAGE}\life50-board.exe"
    File "${STAGE}\README.txt"
    File "${STAGE}\life50.ico"
    File "${STAGE}\board.ico"
    SetOutPath "$INSTDIR\examples"
    File "${STAGE}\examples\*.l50"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; Started from the menu, life50 runs on the board it keeps in the user's folder
    ; (%APPDATA%\life50\, made by the program), the one used last.
    CreateShortcut "$SMPROGRAMS\life50.lnk" "$INSTDIR\life50.exe" "--desktop" \
        "$INSTDIR\life50.exe" 0 SW_SHOWNORMAL "" "life50 on your own board"

    ; Board files open with life50 and show the board icon (the .exe's second).
    WriteRegStr HKCU "${CLASSES}\.l50" "" "${TYPE}"
    WriteRegStr HKCU "${CLASSES}\${TYPE}" "" "life50 board"
    WriteRegStr HKCU "${CLASSES}\${TYPE}\DefaultIcon" "" "$INSTDIR\life50.exe,1"
    ; The name taken whole, as the menu's start takes it, whatever its first character.
    WriteRegStr HKCU "${CLASSES}\${TYPE}\shell\open\command" "" '"$INSTDIR\life50.exe" --desktop "%1"'
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    Call AddToPath

    WriteRegStr HKCU "${KEY}" "DisplayName" "life50"
    WriteRegStr HKCU "${KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${KEY}" "DisplayIcon" "$INSTDIR\life50.exe,0"
    WriteRegStr HKCU "${KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${KEY}" "NoRepair" 1
SectionEnd

; Everything the installer made; the boards the program kept in the user's folder are the
; user's and stay.
Section "Uninstall"
    Delete "$INSTDIR\life50.exe"
    Delete "$INSTDIR\life50-console.exe"
    Delete "$INSTDIR\life50-board.exe"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\life50.ico"
    Delete "$INSTDIR\board.ico"
    Delete "$INSTDIR\examples\*.l50"
    RMDir "$INSTDIR\examples"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\life50.lnk"

    ; The type only while it is still ours.
    ReadRegStr $0 HKCU "${CLASSES}\.l50" ""
    ${If} $0 == "${TYPE}"
        DeleteRegKey HKCU "${CLASSES}\.l50"
    ${EndIf}
    DeleteRegKey HKCU "${CLASSES}\${TYPE}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    Call un.RemoveFromPath
    DeleteRegKey HKCU "${KEY}"
SectionEnd
