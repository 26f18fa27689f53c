; SPDX-FileCopyrightText: 2026 Squadra Velmora
; SPDX-License-Identifier: GPL-3.0-or-later

; The Windows installer of velmora. scripts/windows/make-installer.sh makes it
; with makensis, defining PACKAGE_NSH (package.nsh, which CMake configures with
; the product's names and version), ICON, SIZE_KB (of the installed files),
; FILE_LISTS (the folder of install-files.nsh and uninstall-files.nsh, which
; list those files), LICENCE (the program's licence, as the notices put it in
; the package), OUTFILE and, to sign, SIGN (scripts/windows/sign.sh).
; A 64-bit installer for a 64-bit program: it writes the 64-bit registry
; view and Program Files, and where it cannot run, neither could the program.
Target amd64-unicode
SetCompressor /SOLID lzma
; No file's time goes into the installer (each installed file takes the time
; it is written), so it is the same from every build.
SetDateSave off

!include "${PACKAGE_NSH}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\velmora"

Name "${PRODUCT}"
OutFile "${OUTFILE}"

!ifdef SIGN
    ; Signed as written: the uninstaller before it goes inside, then the installer.
    !uninstfinalize '"${SIGN}" --as uninstall.exe "%1"'
    !finalize '"${SIGN}" "%1"'
!endif

; Installs for all users when run with the rights to, into Program Files, or
; else for the person running it, into their own programs folder;
; /AllUsers or /CurrentUser on the command line choose. Over an earlier
; install, the folder offered is that install's.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartAsThePerson

; The program's licence, on a page of its own. It asks for no acceptance
; (whoever receives the program may run it), so the page calls it no
; agreement, has a plain Next button and says so.
!define MUI_PAGE_HEADER_TEXT "Licenza"
!define MUI_PAGE_HEADER_SUBTEXT "La licenza di ${PRODUCT}: GNU General Public License, versione 3 o successiva."
!define MUI_LICENSEPAGE_TEXT_TOP "Premi 'PagGiù' per leggere il resto della licenza."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "${PRODUCT} è software libero. Per riceverlo e usarlo non occorre \
    accettare la licenza: essa dice a quali condizioni lo si può ridistribuire e modificare."
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Italian"

VIProductVersion "${VI_VERSION}"
VIFileVersion "${VI_VERSION}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "FileDescription" "Installazione di ${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "LegalCopyright" "Copyright 2026 ${PUBLISHER}"

Function .onInit
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

; Starts the program as the person who ran the installer, never with the
; installer's raised rights. The desktop's shell runs as that person, so the
; program is handed to it: its ShellExecute, reached from the shell's own
; window of the desktop (IShellWindows::FindWindowSW, the top-level browser's
; active view, its IShellFolderViewDual and IShellDispatch2). Should any step
; fail, Explorer is asked to open the program, which it does in the person's
; shell too. COM method numbers are places in each interface's table.
!macro StepOrExplorer
    IntCmp $1 0 +2
    Goto explorer
!macroend
Function StartAsThePerson
    StrCpy $0 0
    StrCpy $2 0
    StrCpy $3 0
    StrCpy $4 0
    StrCpy $5 0
    StrCpy $6 0
    StrCpy $7 0
    StrCpy $8 0
    ; VARIANTs of 24 bytes: the desktop's CSIDL (VT_I4, 0), and an empty one.
    System::Call '*(&i2 3, &i2 0, &i4 0, l 0, l 0) p .r9'
    System::Call '*(l 0, l 0, l 0) p .R9'
    ; CLSID_ShellWindows, IID_IShellWindows, CLSCTX_LOCAL_SERVER
    System::Call 'ole32::CoCreateInstance(g "{9BA05972-F6A8-11CF-A442-00A0C90A8F39}", p 0, i 4, \
        g "{85CB6900-4D95-11CF-960C-0080C7F4EE85}", *p .r0) i .r1'
    !insertmacro StepOrExplorer
    ; FindWindowSW(desktop, empty, SWC_DESKTOP, &hwnd, SWFO_NEEDDISPATCH, &dispatch)
    System::Call '$0->15(p r9, p R9, i 8, *i .R8, i 1, *p .r2) i .r1'
    !insertmacro StepOrExplorer
    ; IServiceProvider::QueryService(SID_STopLevelBrowser, IID_IShellBrowser)
    System::Call '$2->0(g "{6D5140C1-7436-11CE-8034-00AA006009FA}", *p .r3) i .r1'
    !insertmacro StepOrExplorer
    System::Call '$3->3(g "{4C96BE40-915C-11CF-99D3-00AA004AE837}", \
        g "{000214E2-0000-0000-C000-000000000046}", *p .r4) i .r1'
    !insertmacro StepOrExplorer
    ; IShellBrowser::QueryActiveShellView
    System::Call '$4->15(*p .r5) i .r1'
    !insertmacro StepOrExplorer
    ; IShellView::GetItemObject(SVGIO_BACKGROUND, IID_IDispatch), then IShellFolderViewDual
    System::Call '$5->15(i 0, g "{00020400-0000-0000-C000-000000000046}", *p .r6) i .r1'
    !insertmacro StepOrExplorer
    System::Call '$6->0(g "{E7A1AF80-4D96-11CF-960C-0080C7F4EE85}", *p .r7) i .r1'
    !insertmacro StepOrExplorer
    ; IShellFolderViewDual::get_Application, then IShellDispatch2
    System::Call '$7->7(*p .R7) i .r1'
    !insertmacro StepOrExplorer
    System::Call '$R7->0(g "{A4C6892C-3BA9-11D2-9DEA-00C04FB16162}", *p .r8) i .r1'
    System::Call '$R7->2()'
    !insertmacro StepOrExplorer
    ; IShellDispatch2::ShellExecute(file, empty arguments, folder, operation, show):
    ; a VARIANT is passed by its address on x64.
    System::Call 'oleaut32::SysAllocString(w "$INSTDIR\velmora.exe") p .R6'
    System::Call '$8->31(p R6, p R9, p R9, p R9, p R9) i .r1'
    System::Call 'oleaut32::SysFreeString(p R6)'
    !insertmacro StepOrExplorer
    Goto done
explorer:
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\velmora.exe"'
done:
    ; Each interface got, released in the reverse order.
    StrCmp $8 0 +2
    System::Call '$8->2()'
    StrCmp $7 0 +2
    System::Call '$7->2()'
    StrCmp $6 0 +2
    System::Call '$6->2()'
    StrCmp $5 0 +2
    System::Call '$5->2()'
    StrCmp $4 0 +2
    System::Call '$4->2()'
    StrCmp $3 0 +2
    System::Call '$3->2()'
    StrCmp $2 0 +2
    System::Call '$2->2()'
    StrCmp $0 0 +2
    System::Call '$0->2()'
    System::Free $9
    System::Free $R9
FunctionEnd

Section
    ; An earlier install for the same users goes first, by its own
    ; uninstaller, run in place (_?=) so the installer waits for it: nothing
    ; the earlier version had and this one has not is left behind.
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\uninstall.exe"
        DetailPrint "Rimozione della versione precedente in $0"
        ExecWait '"$0\uninstall.exe" /S /$MultiUser.InstallMode _?=$0' $1
        ${If} $1 != 0
            MessageBox MB_ICONSTOP "Non è stato possibile rimuovere la versione precedente in $0." /SD IDOK
            Abort
        ${EndIf}
        Delete "$0\uninstall.exe"
        RMDir "$0"
    ${EndIf}

    !include "${FILE_LISTS}\install-files.nsh"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\velmora.exe" "" "$INSTDIR\velmora.exe" 0

    ; The entry of Apps & features, under the install's own hive (SHCTX).
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velmora.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

; Removes what the installer put there, file by file, and the folders only
; when they are left empty, so nothing the person put there goes with them.
Section "Uninstall"
    !include "${FILE_LISTS}\uninstall-files.nsh"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
