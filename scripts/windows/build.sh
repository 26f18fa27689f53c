#!/usr/bin/env bash
# Builds velmora for 64-bit Windows here, with Debian's MinGW-w64 and a Qt for
# Windows built from Debian's own patched Qt source (scripts/windows/qt.sh,
# once, then kept in ~/.cache/velmora), checks it under Wine, and packs it
# (scripts/windows/package.sh, package-sources.sh) into
# build/windows/packages/: the installer, the zip, the symbols and the
# sources. Under Wine, in a private prefix on a private X server: every test,
# the program as a person uses it, and the installer and uninstaller.
#
# To sign the program, the DLLs built here and the installer, name a PKCS#12
# certificate in VELMORA_SIGN_PKCS12 (and see scripts/windows/sign.sh);
# without one, nothing is signed and the output says so.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
source "$repo_root/scripts/windows/lib-wine.sh"

# Nothing here may change the machine's apt setup; what it holds now is
# compared with what it holds at the end.
apt_setup() {
    find /etc/apt -printf '%p %y %m %U %l\n' | LC_ALL=C sort
    find /etc/apt -type f -exec sha256sum {} + | LC_ALL=C sort
}
apt_before=$(apt_setup)

summary_begin
trap summary_end EXIT
# Runs a check and records how it ended: check <name> <command...>
check() {
    local name=$1
    shift
    if "$@"; then
        summary_record "windows: $name" passed
    else
        summary_record "windows: $name" failed "see the output above"
        return 1
    fi
}

ensure_packages "${windows_build_packages[@]}" "${windows_test_packages[@]}"
VELMORA_WINDOWS_QT=$("$repo_root/scripts/windows/qt.sh" | tail -n 1)
export VELMORA_WINDOWS_QT

# The pictures are baked at build time, by a baker built for this machine.
cd "$repo_root"
cmake --preset release >/dev/null
cmake --build --preset release --target bakepicture
# A build made with another Qt (other options, another Debian version) keeps
# that Qt's folder in its cache: it starts afresh.
build=$(built_in windows .)
cached_qt=$(sed -n 's/^Qt6_DIR:PATH=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
fresh=()
[ -z "$cached_qt" ] || [[ $cached_qt == "$VELMORA_WINDOWS_QT"/* ]] || fresh=(--fresh)
cmake --preset windows "${fresh[@]}"
cmake --build --preset windows --parallel 2

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name="velmora-$version-win64"
packages="$build/packages"
check "exe resources" "$repo_root/scripts/windows/check-resources.sh" "$build/velmora.exe" "$version"

if [ -n "${VELMORA_SIGN_PKCS12:-}" ]; then
    echo "Signing with the certificate in $VELMORA_SIGN_PKCS12"
else
    echo "NOT SIGNED: no certificate given (VELMORA_SIGN_PKCS12); Windows SmartScreen will warn about the installer"
fi
"$repo_root/scripts/windows/package.sh" "$build" "$packages" | tee "$build/package.log"
if [ -n "${VELMORA_SIGN_PKCS12:-}" ]; then
    summary_record "windows: signatures" passed "program, Qt DLLs and installer signed and verified"
else
    summary_record "windows: signatures" skipped "no certificate given (VELMORA_SIGN_PKCS12)"
fi
sizes=$(sed -n "s/^Packed .*\/$name\([^:]*\): /\1 /p; s/^Installed size: \([0-9.]* MB\).*/installed \1/p" \
    "$build/package.log" | paste -s -d ';' | sed 's/;/, /g')
summary_record "windows: packages" passed "$sizes"
check "notices" "$repo_root/scripts/windows/check-notices.sh" "$packages/$name.zip" "$version" \
    "$VELMORA_WINDOWS_QT"

work=$(mktemp -d)
trap 'stop_wine; rm -rf "$work"; summary_end' EXIT
start_wine "$work"

# The tests find Qt's and GCC's DLLs where they were built and installed.
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
winpthread=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
WINEPATH="$(windows_path_of "$VELMORA_WINDOWS_QT/bin");$(windows_path_of "$gcc_runtime");$(windows_path_of "$winpthread")"
export WINEPATH
check "tests under Wine" ctest --preset windows
unset WINEPATH
wineserver --kill || true

# The program as shipped: stripped, from the package's folder. The window,
# icon, scaling and screen-reader checks record their own outcome.
packed="$build/packing/$name"
"$repo_root/scripts/windows/check-window.sh" "$packed"
"$repo_root/scripts/windows/check-icon.sh" "$packed/velmora.exe" "$repo_root/resources/icon.ico"
"$repo_root/scripts/windows/check-scaling.sh" "$packed"
"$repo_root/scripts/windows/check-uia.sh" "$packed"
check "installer under Wine" "$repo_root/scripts/windows/check-installer.sh" \
    "$packages/$name.exe" "$version" "$packed"

# The sources last: a source package Debian's mirror cannot give stops them,
# and the checks above are worth having all the same. Where the mirror here
# does not have one, there is no archive to check (the summary says so).
sources=0
if summary_step "windows: sources archive" "$repo_root/scripts/windows/package-sources.sh" \
    "$build" "$packages"; then
    [ ! -e "$packages/$name-sources.tar" ] ||
        check "sources" "$repo_root/scripts/windows/check-sources.sh" \
            "$packages/$name-sources.tar" "$packages/$name.zip" || sources=1
else
    sources=1
fi

if [ "$(apt_setup)" = "$apt_before" ]; then
    summary_record "windows: /etc/apt unchanged" passed
    echo "/etc/apt is as it was before the build"
else
    diff <(echo "$apt_before") <(apt_setup) >&2 || true
    summary_record "windows: /etc/apt unchanged" failed "the build changed /etc/apt"
    exit 1
fi
[ "$sources" -eq 0 ]
echo "Windows: $packages/$name.exe, .zip, -symbols.zip and -sources.tar, checked under Wine in ${SECONDS} s"
