#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the installer of the files in a folder, with NSIS
# (packaging/windows/velmora.nsi):
#   make-installer.sh <folder> <package.nsh> <installer.exe>
# package.nsh names the product and its version (CMake configures it into
# build/windows/packaging/windows/). The installer shows the program's
# licence, from the folder's licenses\velmora\ (where
# packaging/windows/notices.py puts it), on a page of its own; it copies
# exactly the files of the folder, and its uninstaller removes exactly them,
# then each folder, deepest first, if it is left empty. With a certificate or
# a release's signatures (see scripts/windows/sign.sh) the uninstaller and
# the installer are signed as makensis writes them.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

stage=$(realpath "$1")
info=$(realpath "$2")
installer=$3
licence="$stage/licenses/velmora/GPL-3.0-or-later.txt"
[ -f "$licence" ] || { echo "make-installer: no licence in $licence" >&2; exit 1; }
lists=$(mktemp -d)
trap 'rm -rf "$lists"' EXIT

windows_path() { echo "${1//\//\\}"; }
(cd "$stage" && find . -type d | LC_ALL=C sort) | while IFS= read -r folder; do
    echo "SetOutPath \"\$INSTDIR$(windows_path "${folder#.}")\""
    (cd "$stage" && find "$folder" -maxdepth 1 -type f | LC_ALL=C sort) | while IFS= read -r file; do
        echo "File \"$stage/${file#./}\""
    done
done >"$lists/install-files.nsh"
{
    (cd "$stage" && find . -type f | LC_ALL=C sort) | while IFS= read -r file; do
        echo "Delete \"\$INSTDIR$(windows_path "${file#.}")\""
    done
    (cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while IFS= read -r folder; do
        echo "RMDir \"\$INSTDIR$(windows_path "${folder#.}")\""
    done
} >"$lists/uninstall-files.nsh"

# The files' size alone: a folder's own size depends on the file system.
size_kb=$(find "$stage" -type f -printf '%s\n' | awk '{ bytes += $1 } END { print int((bytes + 1023) / 1024) }')
sign=()
! windows_signing || sign=(-DSIGN="$repo_root/scripts/windows/sign.sh")
makensis -V2 -INPUTCHARSET UTF8 "${sign[@]}" \
    -DPACKAGE_NSH="$info" -DICON="$repo_root/resources/icon-windows.ico" \
    -DSIZE_KB="$size_kb" -DFILE_LISTS="$lists" -DLICENCE="$licence" \
    -DOUTFILE="$(realpath -m "$installer")" "$repo_root/packaging/windows/velmora.nsi"
