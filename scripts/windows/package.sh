#!/usr/bin/env bash
# Packs the Windows build in the given folder (build/windows) for people: its
# installed files as velmora-<version>-win64.zip and, with NSIS, the installer
# velmora-<version>-win64.exe, both into the given output folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

build=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name="velmora-$version-win64"

# The files as installed, in a folder of the package's name, as the zip holds them.
packing="$build/packing"
stage="$packing/$name"
rm -rf "$packing"
cmake --install "$build" --prefix "$stage" --strip >/dev/null

rm -f "$out/$name.zip"
(cd "$packing" && zip -q -r -X "$out/$name.zip" "$name")

# The installer copies exactly these files, and its uninstaller removes
# exactly them, then each folder deepest first, if it is left empty.
windows_path() { echo "${1//\//\\}"; }
(cd "$stage" && find . -type d | LC_ALL=C sort) | while IFS= read -r folder; do
    echo "SetOutPath \"\$INSTDIR$(windows_path "${folder#.}")\""
    (cd "$stage" && find "$folder" -maxdepth 1 -type f | LC_ALL=C sort) | while IFS= read -r file; do
        echo "File \"$stage/${file#./}\""
    done
done >"$packing/install-files.nsh"
{
    (cd "$stage" && find . -type f | LC_ALL=C sort) | while IFS= read -r file; do
        echo "Delete \"\$INSTDIR$(windows_path "${file#.}")\""
    done
    (cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while IFS= read -r folder; do
        echo "RMDir \"\$INSTDIR$(windows_path "${folder#.}")\""
    done
} >"$packing/uninstall-files.nsh"

makensis -V2 -INPUTCHARSET UTF8 \
    -DVERSION="$version" -DICON="$repo_root/resources/icon-windows.ico" \
    -DSIZE_KB="$(du -sk "$stage" | cut -f1)" -DFILE_LISTS="$packing" \
    -DOUTFILE="$out/$name.exe" "$repo_root/packaging/windows/velmora.nsi"
echo "Packed $out/$name.zip and $out/$name.exe"
