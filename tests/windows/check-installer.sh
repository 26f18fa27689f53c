#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the installer given under the Wine that scripts/windows/build.sh
# started (tests/windows/lib-wine.sh), for all users and for the current
# user in turn:
#   check-installer.sh <installer> <version> <the package's folder>
# Each time it first installs a fake older version, with a file this one no
# longer has, then this one over it, silently (/S): the older one's
# uninstaller must run first, so no file of it is left; the installed files
# must be the package's; Apps & features must show name, version, publisher,
# size and icon; the installed program must open its window; and the
# uninstall Apps & features would run must take away all of it. Last, the
# installer is run as a person runs it, page by page, and its finish page
# must start the program. NSIS's uninstaller runs from a copy in the
# temporary folder, which Windows deletes at the next start; that folder is
# left out of the check, as is the folder of every user's own programs, which
# a first per-user install makes and which stays, as on Windows, for others
# to use.
set -eEuo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
# A command that fails ends the check, saying which: one once ended it with
# no word, under Wine 10.0 on a busy machine.
trap 'echo "windows-check-installer: line $LINENO failed: $BASH_COMMAND" >&2' ERR

installer=$(realpath "$1")
version=$2
package=$(realpath "$3")
info="$(dirname "$package")/../packaging/windows/package.nsh"
work=$(mktemp -d)
trap 'wineserver --kill 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
    echo "windows-check-installer: $*" >&2
    exit 1
}
define() { sed -n "s/^!define $1 \"\\(.*\\)\"\$/\\1/p" "$info"; }
product=$(define PRODUCT)
publisher=$(define PUBLISHER)

# The installer's own version record, as Windows shows it in its properties.
record=$(x86_64-w64-mingw32-windres --input-format=coff --output-format=rc -i "$installer")
IFS=. read -r major minor revision <<<"$version"
numbers="$((10#$major)), $((10#$minor)), 0, $((10#$revision))"
for line in "FILEVERSION $numbers" "PRODUCTVERSION $numbers" "BLOCK \"0410" "VALUE \"Translation\", 0x410" \
    "VALUE \"ProductVersion\", \"$version\"" "VALUE \"FileVersion\", \"$version\"" \
    "VALUE \"ProductName\", \"$product\"" "VALUE \"CompanyName\", \"$publisher\""; do
    grep -qF "$line" <<<"$record" || fail "the installer's version record lacks: $line"
done
echo "The installer's version record: $product $version ($numbers), $publisher"

# The fake older version: the same files and one more, which this version
# does not ship and its uninstaller does not know.
older_version=0.00.0001
mkdir -p "$work/older"
cp -r "$package" "$work/older/files"
echo "Un file della versione precedente" >"$work/older/files/translations/vecchio.txt"
sed -e "s/^!define VERSION .*/!define VERSION \"$older_version\"/" \
    -e 's/^!define VI_VERSION .*/!define VI_VERSION "0.0.0.1"/' "$info" >"$work/older/package.nsh"
(unset VELMORA_SIGN_PKCS12 VELMORA_SIGN_ATTACH && "$repo_root/scripts/windows/make-installer.sh" \
    "$work/older/files" "$work/older/package.nsh" "$work/older/velmora-$older_version-win64.exe")

key='Software\Microsoft\Windows\CurrentVersion\Uninstall\velmora'
drive_c=$WINEPREFIX/drive_c
contents() {
    find "$drive_c" -path "$drive_c/users/*/Temp" -prune \
        -o ! -path "$drive_c/users/*/AppData/Local/Programs" -print | LC_ALL=C sort
}
value() { # <hive> <name>: a value of the Apps & features entry, or nothing
    { wine reg query "$1\\$key" /v "$2" 2>/dev/null || true; } | tr -d '\r' |
        sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
linux_path() { winepath --unix "$1" 2>/dev/null; }

# check <mode> <hive> <folder, under drive_c> <start menu, under drive_c>
check() {
    local mode=$1 hive=$2 folder=$drive_c/$3 menu=$drive_c/$4
    contents >"$work/before"

    wine "$work/older/velmora-$older_version-win64.exe" /S "/$mode"
    wineserver --wait
    [ "$(value "$hive" DisplayVersion)" = "$older_version" ] || fail "$mode: the older version did not install"
    [ -f "$folder/translations/vecchio.txt" ] || fail "$mode: the older version's own file is missing"

    wine "$installer" /S "/$mode"
    wineserver --wait
    [ ! -e "$folder/translations/vecchio.txt" ] || fail "$mode: the older version's file was left behind"
    (cd "$package" && find . -type f | LC_ALL=C sort) >"$work/expected"
    echo ./uninstall.exe >>"$work/expected"
    (cd "$folder" && find . -type f | LC_ALL=C sort) >"$work/installed"
    diff <(LC_ALL=C sort "$work/expected") "$work/installed" >"$work/files" \
        || fail "$mode: the installed files are not the package's: $(cat "$work/files")"
    [ -f "$menu/$product.lnk" ] || fail "$mode: no Start menu entry in $menu"
    echo "$mode: installed over version $older_version in $folder, its file gone"
    # The uninstaller the installer wrote is signed too, when the installer is.
    ! windows_signing || "$repo_root/scripts/windows/sign.sh" --verify "$folder/uninstall.exe" \
        || fail "$mode: the installed uninstaller is not signed"

    # Apps & features.
    [ "$(value "$hive" DisplayName)" = "$product" ] || fail "$mode: Apps & features has no name"
    [ "$(value "$hive" DisplayVersion)" = "$version" ] || fail "$mode: Apps & features has no version $version"
    [ "$(value "$hive" Publisher)" = "$publisher" ] || fail "$mode: Apps & features has no publisher"
    local size icon quiet program
    size=$(($(value "$hive" EstimatedSize)))
    [ "$size" -gt 1000 ] || fail "$mode: Apps & features gives a size of $size KiB"
    icon=$(value "$hive" DisplayIcon)
    [ -f "$(linux_path "${icon%,0}")" ] || fail "$mode: the icon $icon is not there"
    quiet=$(value "$hive" QuietUninstallString)
    echo "$mode: Apps & features shows $product $version, $publisher, $size KiB, icon $icon"

    (cd "$folder" && exec wine ./velmora.exe) >"$work/velmora.log" 2>&1 &
    program=$!
    find_window "^$product - " 60 >/dev/null || fail "$mode: the installed program shows no window"
    wineserver --kill
    wait "$program" 2>/dev/null || true
    echo "$mode: the installed program opens its window"

    # The uninstall as Apps & features runs it, quietly.
    eval "wine $(sed 's/\\/\\\\/g' <<<"$quiet")"
    wineserver --wait
    contents >"$work/after"
    diff "$work/before" "$work/after" >"$work/left" || fail "$mode: left behind: $(cat "$work/left")"
    [ -z "$(value "$hive" DisplayName)" ] || fail "$mode: Apps & features still lists it"
    echo "$mode: uninstalled by \"$quiet\", nothing left behind"
}

# The installer as a person runs it: Enter on each page, until the finish
# page's Enter starts the program (its box "run" is ticked by default).
check_finish_page() {
    local folder="$drive_c/users/$user/AppData/Local/Programs/$product"
    wine "$installer" /CurrentUser >"$work/setup.log" 2>&1 &
    local setup=$! page
    # Its title, NSIS's Italian caption: "Installazione di <product>".
    for _ in $(seq 20); do
        page=$(find_window "^Installazione di $product" 10) || break
        xdotool windowfocus "$page" key Return 2>/dev/null || true
        find_window "^$product - " 3 >/dev/null && break
    done
    find_window "^$product - " 60 >/dev/null || fail "the finish page did not start the program"
    echo "The finish page starts the program"
    wineserver --kill
    wait "$setup" 2>/dev/null || true
    wine "$folder/uninstall.exe" /S /CurrentUser
    wineserver --wait
}

user=$(basename "$(find "$drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)")
check AllUsers HKLM "Program Files/$product" \
    "ProgramData/Microsoft/Windows/Start Menu/Programs"
check CurrentUser HKCU "users/$user/AppData/Local/Programs/$product" \
    "users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
check_finish_page
