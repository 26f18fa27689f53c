#!/usr/bin/env bash
# Runs the installer given silently (/S) under the Wine that scripts/windows/build.sh
# started (scripts/windows/lib-wine.sh), once for all users and once for the current user:
# the files, the Start menu entry and the Apps & features entry are there, the
# installed program opens its window, and the uninstaller takes away all of
# it. NSIS's uninstaller runs from a copy in the temporary folder, which
# Windows deletes at the next start; that folder is left out of the check, as
# is the folder of every user's own programs, which a first per-user install
# makes and which stays, as on Windows, for others to use.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

installer=$1
version=$2
work=$(mktemp -d)
trap 'wineserver --kill 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
    echo "windows-check-installer: $*" >&2
    exit 1
}

key='Software\Microsoft\Windows\CurrentVersion\Uninstall\velmora'
drive_c=$WINEPREFIX/drive_c
contents() {
    find "$drive_c" -path "$drive_c/users/*/Temp" -prune \
        -o ! -path "$drive_c/users/*/AppData/Local/Programs" -print | LC_ALL=C sort
}

# check <mode> <hive> <folder, under drive_c> <start menu, under drive_c>
check() {
    local mode=$1 hive=$2 folder=$drive_c/$3 menu=$drive_c/$4
    contents >"$work/before"
    wine "$installer" /S "/$mode"
    wineserver --wait
    [ -x "$folder/velmora.exe" ] || fail "$mode: no $folder/velmora.exe"
    [ -f "$folder/platforms/qwindows.dll" ] || fail "$mode: no Qt platform plugin"
    [ -f "$menu/Il tuo velmora.lnk" ] || fail "$mode: no Start menu entry in $menu"
    local entry
    entry=$(wine reg query "$hive\\$key" | tr -d '\r')
    grep -q "DisplayVersion[[:space:]]*REG_SZ[[:space:]]*$version\$" <<<"$entry" \
        || fail "$mode: Apps & features has no version $version: $entry"
    grep -q "DisplayName[[:space:]]*REG_SZ[[:space:]]*Il tuo velmora\$" <<<"$entry" \
        || fail "$mode: Apps & features has no name"
    echo "$mode: installed in $folder, version $version in Apps & features"

    (cd "$folder" && exec wine ./velmora.exe) >"$work/velmora.log" 2>&1 &
    local program=$!
    find_window '^Il tuo velmora - ' 60 >/dev/null \
        || fail "$mode: the installed program shows no window"
    echo "$mode: the installed program opens its window"
    wineserver --kill
    wait "$program" 2>/dev/null || true

    wine "$folder/uninstall.exe" /S "/$mode"
    wineserver --wait
    contents >"$work/after"
    diff "$work/before" "$work/after" >"$work/left" || fail "$mode: left behind: $(cat "$work/left")"
    ! wine reg query "$hive\\$key" >/dev/null 2>&1 || fail "$mode: Apps & features still lists it"
    echo "$mode: uninstalled, nothing left behind"
}

user=$(basename "$(find "$drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)")
check AllUsers HKLM "Program Files/Il tuo velmora" \
    "ProgramData/Microsoft/Windows/Start Menu/Programs"
check CurrentUser HKCU "users/$user/AppData/Local/Programs/Il tuo velmora" \
    "users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
