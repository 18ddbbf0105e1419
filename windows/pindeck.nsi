; Pindeck's installer: the deploy folder of a Windows build (what `cmake --install` puts in it:
; pindeck.exe, pindeckctl.exe, keyposter.dll, Qt's DLLs and plugins, the MinGW runtime) under
; Program Files, a Start-menu shortcut named Pindeck and an uninstaller.
;
; scripts/build-windows builds it; by hand:
;   cmake -DDEPLOY_DIR=DEPLOY -DOUTPUT_DIR=OUT -P windows/InstallerFileLists.cmake
;   makensis -DDEPLOY_DIR=DEPLOY -DFILE_LISTS=OUT -DVERSION=0.1.0 -DOUTFILE=PindeckSetup.exe \
;       windows/pindeck.nsi
; InstallerFileLists.cmake writes the two lists this script includes: the files to install and the
; same files (and their folders, deepest first) to remove. The uninstaller removes exactly those,
; by name, and a folder only once it is empty, so nothing else is ever deleted: not what a user
; put in the install folder, and never the user's data folder (%LOCALAPPDATA%\Pindeck, with the
; settings, profiles and bindings), which the program creates and the installer knows nothing of.
;
; The one thing of the user's that the uninstaller removes is "Start with the computer": the Run
; value "Pindeck" that the program writes for the current user, and only when it starts the
; program being removed (a copy installed elsewhere keeps its own). The current user is the one
; the uninstaller runs as: with an administrator's other account given for the elevation, that
; account's value is the one looked at.
;
; `PindeckSetup.exe /S` installs silently (into /D=FOLDER when given, last on the command line);
; `Uninstall.exe /S` removes silently.

!macro RequireDefine NAME
    !ifndef ${NAME}
        !error "define ${NAME} (-D${NAME}=...); see the comment at the top"
    !endif
!macroend
!insertmacro RequireDefine DEPLOY_DIR
!insertmacro RequireDefine FILE_LISTS
!insertmacro RequireDefine VERSION
!insertmacro RequireDefine OUTFILE

; A 64-bit installer for a 64-bit program: it runs where the program runs (and under wine64
; alone), and $PROGRAMFILES64 and the registry are the 64-bit ones without redirection.
Target amd64-unicode
SetCompressor /SOLID lzma
; The installer's name has to be PindeckSetup.exe; makensis warns about any name with "setup" in
; it (Windows applies its installer heuristics), which the admin manifest below settles.
!pragma warning disable 9000

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pindeck"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; Task Manager's on/off switch for a Run value.
!define STARTUP_APPROVED_KEY "Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run"

Name "Pindeck"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Pindeck"
; A second install goes where the first one went.
InstallDirRegKey HKLM "Software\Pindeck" "InstallDir"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Pindeck"
VIAddVersionKey "FileDescription" "Pindeck installer"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" ""

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Pindeck"
    !include "${FILE_LISTS}/install-files.nsh"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    ; The shortcut is for every user, as the program folder is.
    SetShellVarContext all
    CreateShortcut "$SMPROGRAMS\Pindeck.lnk" "$INSTDIR\pindeck.exe" "" "$INSTDIR\pindeck.exe" 0

    WriteRegStr HKLM "Software\Pindeck" "InstallDir" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Pindeck"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pindeck.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Sets $R0 to 1 when the command line in $R1 starts the program $R2 (the whole path, quoted or not,
; then nothing or a space), to 0 otherwise. Windows paths compare without case, as StrCmp does.
Function un.StartsProgram
    StrCpy $R0 0
    Push $R3
    Push $R4
    StrCpy $R3 '"$R2"'
    Call un.StartsWith
    StrCmp $R0 1 found
    StrCpy $R3 $R2
    Call un.StartsWith
found:
    Pop $R4
    Pop $R3
FunctionEnd

; Sets $R0 to 1 when $R1 is $R3 followed by nothing or by a space.
Function un.StartsWith
    StrLen $R4 $R3
    StrCpy $R0 $R1 $R4
    StrCmp $R0 $R3 0 no
    StrCpy $R0 $R1 1 $R4
    StrCmp $R0 "" yes
    StrCmp $R0 " " yes
no:
    StrCpy $R0 0
    Return
yes:
    StrCpy $R0 1
FunctionEnd

Function un.RemoveStartWithComputer
    ReadRegStr $R1 HKCU "${RUN_KEY}" "Pindeck"
    StrCmp $R1 "" done
    StrCpy $R2 "$INSTDIR\pindeck.exe"
    Call un.StartsProgram
    StrCmp $R0 1 0 done
    DeleteRegValue HKCU "${RUN_KEY}" "Pindeck"
    DeleteRegValue HKCU "${STARTUP_APPROVED_KEY}" "Pindeck"
done:
FunctionEnd

Section "Uninstall"
    Call un.RemoveStartWithComputer
    SetShellVarContext all
    Delete "$SMPROGRAMS\Pindeck.lnk"
    !include "${FILE_LISTS}/uninstall-files.nsh"
    Delete "$INSTDIR\Uninstall.exe"
    ; Only when empty: whatever else is in it stays.
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey HKLM "Software\Pindeck"
SectionEnd
