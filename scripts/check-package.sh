#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package from the release preset and checks it without
# installing it, so that nothing the machine has is replaced or removed: the
# control fields, lintian, apt's simulation of the installation (every
# dependency can be met), and, unpacked into a throwaway folder, the AppStream
# metadata, the menu entry, the files and their places, and the program itself,
# started for a moment without a display.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

app_id=org.example.velmora

ensure_packages "${build_packages[@]}" "${test_packages[@]}"
build_preset release

fail() {
    echo "check-package: $*" >&2
    exit 1
}

build_dir="$repo_root/build/release"
package_dir="$build_dir/package"
rm -rf "$package_dir"
# Under umask 022, as CPack gives the package's members the modes it leaves.
(cd "$build_dir" && umask 022 && cpack -G DEB -B "$package_dir")
debs=("$package_dir"/velmora_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one package in $package_dir"
deb=$(realpath "${debs[0]}")

echo "== control fields"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6gui6 libqt6widgets6 fonts-liberation qt6-translations-l10n qt6-wayland; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "$package missing from Depends: $depends"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root="$work/root"
mkdir "$root" "$work/tmp"

echo "== lintian"
# Lintian leaves its ELF index (mldbm-elf-*) in the temporary folder.
TMPDIR="$work/tmp" lintian --display-info --fail-on error,warning "$deb"

echo "== apt-get --simulate install"
# A simulation changes nothing, and needs no root.
simulation=$(apt-get --simulate -o Debug::NoLocking=1 install "$deb" 2>&1) \
    || fail "apt cannot install the package: $simulation"

dpkg-deb -x "$deb" "$root"

echo "== AppStream tree"
# AppStream before 1.0 (Debian 12's) does not know the developer block that
# 1.0 (Debian 13's) asks for, and says so: there, that note alone may show.
if appstreamcli --version | grep -q 'version: 0\.'; then
    tree=$(appstreamcli validate-tree --no-net "$root" 2>&1) || fail "$tree"
    echo "$tree"
    ! grep -E '^ *[EWI]: ' <<<"$tree" | grep -v ': unknown-tag developer$' \
        || fail "AppStream reports more than the developer block"
else
    appstreamcli validate-tree --no-net --strict "$root"
fi

echo "== files"
expected=(
    /usr/bin/velmora
    /usr/share/applications/$app_id.desktop
    /usr/share/metainfo/$app_id.metainfo.xml
    /usr/share/icons/hicolor/scalable/apps/velmora.svg
    /usr/share/man/man1/velmora.1.gz
    /usr/share/doc/velmora/copyright
    /usr/share/doc/velmora/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x$size/apps/velmora.png")
done
for path in "${expected[@]}"; do
    [ -f "$root$path" ] || fail "the package does not hold $path"
done
program="$root/usr/bin/velmora"
[ -x "$program" ] || fail "/usr/bin/velmora is not executable"
file "$program" | grep -q ', stripped' || fail "/usr/bin/velmora is not stripped"
if ldd "$program" | grep 'not found'; then
    fail "libraries are missing"
fi
desktop-file-validate "$root/usr/share/applications/$app_id.desktop"

echo "== starting the menu entry's command for 3 seconds"
command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$app_id.desktop")
[ "$command" = velmora ] || fail "Exec=$command does not start /usr/bin/velmora"
status=0
mkdir -m 700 "$work/runtime"
(cd / && XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen timeout 3 "$program") || status=$?
# timeout kills it with status 124: it was still running, window open.
[ "$status" -eq 124 ] || fail "velmora stopped with status $status within 3 seconds"
echo "check-package: $(basename "$deb") passed"
