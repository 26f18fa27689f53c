#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds velmora for 64-bit Windows here, with Debian's MinGW-w64 and a Qt for
# Windows built from Debian's own patched Qt source (scripts/windows/qt.sh,
# once, then kept in ~/.cache/velmora), checks it under Wine, and packs it
# (scripts/windows/package.sh) into build/windows/packages/: the installer,
# the zip, the symbols and the sources. Under Wine, in a private prefix on a
# private X server: every test, the program as a person uses it, and the
# installer and uninstaller; the program and the installer also under Debian
# 13's Wine, in a root of its own (check-trixie-wine.sh).
#
# To sign the program, the DLLs built here and the installer, name a PKCS#12
# certificate in VELMORA_SIGN_PKCS12, or a release's signatures to attach in
# VELMORA_SIGN_ATTACH (see scripts/windows/sign.sh); without either, nothing
# is signed and the output says so. SHA256SUMS, beside the packages, lists
# them all.
#
# With --packages-only, it builds the program alone and packs it, the
# sources archive included, and checks nothing under Wine
# (scripts/check-reproducible.sh).
#
# Every check runs whatever an earlier one did, and goes into the run's
# summary; the status is 1 if any failed. Only a failed step that the later
# checks need (the Debian packages, Qt, the build, the packing, Wine) stops
# the run, recorded as the step where it stopped; /etc/apt is compared even
# then.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
source "$repo_root/tests/windows/lib-wine.sh"

# Nothing here may change the machine's apt setup; what it holds now is
# compared with what it holds at the end.
apt_setup() {
    find /etc/apt -printf '%p %y %m %U %l\n' | LC_ALL=C sort
    find /etc/apt -type f -exec sha256sum {} + | LC_ALL=C sort
}
apt_before=$(apt_setup)

apt_unchanged() {
    if [ "$(apt_setup)" = "$apt_before" ]; then
        summary_record "windows: /etc/apt unchanged" passed
        echo "/etc/apt is as it was before the build"
    else
        diff <(echo "$apt_before") <(apt_setup) >&2 || true
        summary_record "windows: /etc/apt unchanged" failed "the build changed /etc/apt"
        return 1
    fi
}

# The step under way that the later checks need; a command of it that fails
# ends the run (set -e), and finish records the step as where it stopped.
step=
work=
finish() {
    local status=$?
    [ -z "$step" ] || summary_record "windows: $step" failed "the run stopped there: no later check ran"
    [ -z "$work" ] || { stop_wine; rm -rf "$work"; }
    apt_unchanged || status=1
    summary_end
    exit "$status"
}
summary_begin
trap finish EXIT

packages_only=
[ "${1:-}" != --packages-only ] || packages_only=1

failed=0
# Runs a check and records how it ended; the run goes on either way.
check() { # <name> <command...>
    summary_check "windows: $1" "${@:2}" || failed=1
}
# Runs a check that records its own outcome; should it end without, how it
# ended is recorded under its name (summary_step).
own_check() { # <name> <command...>
    summary_step "windows: $1" "${@:2}" || failed=1
}

step="Debian packages"
ensure_packages "${windows_build_packages[@]}" "${windows_test_packages[@]}"
step="Qt for Windows"
VELMORA_WINDOWS_QT=$("$repo_root/scripts/windows/qt.sh" | tail -n 1)
export VELMORA_WINDOWS_QT

step=build
# The pictures are baked at build time, by a baker built for this machine.
cd "$repo_root"
configure_preset release >/dev/null
cmake --build --preset release --target bakepicture
# A build made with another Qt (other options, another Debian version) keeps
# that Qt's folder in its cache: it starts afresh.
build=$(built_in windows .)
cached_qt=$(sed -n 's/^Qt6_DIR:PATH=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
fresh=()
[ -z "$cached_qt" ] || [[ $cached_qt == "$VELMORA_WINDOWS_QT"/* ]] || fresh=(--fresh)
cmake --preset windows "${fresh[@]}"
cmake --build --preset windows --parallel 2 ${packages_only:+--target velmora}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name="velmora-$version-win64"
packages="$build/packages"
check "exe resources" "$repo_root/tests/windows/check-resources.sh" "$build/velmora.exe" "$version"

if [ -n "${VELMORA_SIGN_ATTACH:-}" ]; then
    echo "Signing with the signatures in $VELMORA_SIGN_ATTACH"
elif [ -n "${VELMORA_SIGN_PKCS12:-}" ]; then
    echo "Signing with the certificate in $VELMORA_SIGN_PKCS12"
else
    echo "NOT SIGNED: no certificate given (VELMORA_SIGN_PKCS12); Windows SmartScreen will warn about the installer"
fi
step=packages
"$repo_root/scripts/windows/package.sh" "$build" "$packages" | tee "$build/package.log"
if windows_signing; then
    summary_record "windows: signatures" passed "program, Qt DLLs, uninstaller and installer signed and verified"
else
    summary_record "windows: signatures" skipped "no certificate given (VELMORA_SIGN_PKCS12)"
fi
sizes=$(sed -n "s/^Packed .*\/$name\([^:]*\): /\1 /p; s/^Installed size: \([0-9.]* MB\).*/installed \1/p" \
    "$build/package.log" | paste -s -d ';' | sed 's/;/, /g')
summary_record "windows: packages" passed "$sizes"
check "notices" "$repo_root/tests/windows/check-notices.sh" "$packages/$name.zip" "$version" \
    "$VELMORA_WINDOWS_QT"

step=
if [ -z "$packages_only" ]; then
    # The same checks under Debian 13's Wine, in a root of its own; before this
    # Wine takes HOME, under which the root's packages are kept.
    packed="$build/packing/$name"
    own_check "Debian 13's Wine" "$repo_root/scripts/windows/check-trixie-wine.sh" "$packed" \
        "$packages/$name.exe" "$version"

    step="Wine"
    work=$(mktemp -d)
    start_wine "$work"

    # The tests find Qt's and GCC's DLLs where they were built and installed.
    gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
    winpthread=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
    WINEPATH="$(windows_path_of "$VELMORA_WINDOWS_QT/bin");$(windows_path_of "$gcc_runtime");$(windows_path_of "$winpthread")"
    export WINEPATH
    step=
    check "tests under Wine" ctest --preset windows
    unset WINEPATH
    wineserver --kill || true

    # The program as shipped, from the package's folder; each check records its
    # own outcome, naming the Wine.
    own_check "shipped program" "$repo_root/tests/windows/check-shipped.sh" "$packed" \
        "$packages/$name.exe" "$version"
fi

# The sources last: fetching them may fail, and the checks above are worth
# having all the same. Where Debian's mirror here does not have a source
# package, there is no archive to check (the summary says so).
own_check "sources archive" "$repo_root/scripts/windows/package-sources.sh" "$build" "$packages"
[ ! -e "$packages/$name-sources.tar" ] ||
    check "sources" "$repo_root/tests/windows/check-sources.sh" \
        "$packages/$name-sources.tar" "$packages/$name.zip"

# Every release file, for sha256sum --check.
(cd "$packages" && find . -maxdepth 1 -name "$name*" -printf '%f\n' | LC_ALL=C sort |
    xargs sha256sum -- >SHA256SUMS)

echo "Windows, in ${SECONDS} s: $(cd "$packages" && ls "$name"* SHA256SUMS | paste -s -d ' ')"
exit "$failed"
