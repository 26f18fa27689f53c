#!/usr/bin/env bash
# Builds velmora for 64-bit Windows here, with Debian's MinGW-w64 and a Qt for
# Windows built from Debian's own Qt source (scripts/windows/qt.sh, once, then
# kept in ~/.cache/velmora), checks it under Wine, and packs it:
# build/windows/packages/velmora-<version>-win64.exe (the installer) and .zip.
# Under Wine, in a private prefix on a private X server: every test, the
# program as a person uses it, and the installer and uninstaller.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
source "$repo_root/scripts/windows/lib-wine.sh"

ensure_packages "${windows_build_packages[@]}" "${windows_test_packages[@]}"
VELMORA_WINDOWS_QT=$("$repo_root/scripts/windows/qt.sh" | tail -n 1)
export VELMORA_WINDOWS_QT

# The pictures are baked at build time, by a baker built for this machine.
cd "$repo_root"
cmake --preset release >/dev/null
cmake --build --preset release --target bakepicture
cmake --preset windows
cmake --build --preset windows --parallel 2

build=$(built_in windows .)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
"$repo_root/scripts/windows/check-resources.sh" "$build/velmora.exe" "$version"
"$repo_root/scripts/windows/package.sh" "$build" "$build/packages"

work=$(mktemp -d)
trap 'stop_wine; rm -rf "$work"' EXIT
start_wine "$work"

# The tests find Qt's and GCC's DLLs where they were built and installed.
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
winpthread=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
WINEPATH="$(windows_path_of "$VELMORA_WINDOWS_QT/bin");$(windows_path_of "$gcc_runtime");$(windows_path_of "$winpthread")"
export WINEPATH
ctest --preset windows
unset WINEPATH
wineserver --kill || true

"$repo_root/scripts/windows/check-window.sh" "$build/packing/velmora-$version-win64"
"$repo_root/scripts/windows/check-icon.sh" "$build/velmora.exe" "$repo_root/resources/icon.ico"
"$repo_root/scripts/windows/check-scaling.sh" "$build/packing/velmora-$version-win64"
"$repo_root/scripts/windows/check-uia.sh" "$build/packing/velmora-$version-win64"
"$repo_root/scripts/windows/check-installer.sh" \
    "$build/packages/velmora-$version-win64.exe" "$version"
echo "Windows: $build/packages/velmora-$version-win64.exe and .zip, checked under Wine in ${SECONDS} s"
