#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian and the AppStream
# validator, installs it with apt-get, checks what it put where, starts the
# installed program for a moment without a display, and removes the package
# again. Usage: scripts/check-package.sh [build directory, default build/]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

build_dir=${1:-$repo_root/build}
app_id=org.example.velmora

ensure_packages "${build_packages[@]}" "${test_packages[@]}"
build_tree "$build_dir"

fail() {
    echo "check-package: $*" >&2
    exit 1
}

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
apt_get() {
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 -y -q "$@"
}

package_dir="$build_dir/package"
rm -rf "$package_dir"
(cd "$build_dir" && cpack -G DEB -B "$package_dir")
debs=("$package_dir"/velmora_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one package in $package_dir"
deb=$(realpath "${debs[0]}")

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6gui6 libqt6widgets6 fonts-liberation qt6-translations-l10n qt6-wayland; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "$package missing from Depends: $depends"
done

echo "== lintian"
lintian --display-info --fail-on error,warning "$deb"

echo "== AppStream tree"
contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
appstreamcli validate-tree --no-net --strict "$contents"

if dpkg-query -W -f='${Status}' velmora 2>/dev/null | grep -q 'install ok installed'; then
    echo "check-package: velmora is installed already; it is replaced and removed at the end" >&2
fi
echo "== apt-get install $deb"
trap 'rm -rf "$contents"; apt_get purge velmora >/dev/null' EXIT
apt_get install "$deb"

echo "== installed files"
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
listed=$(dpkg -L velmora)
for path in "${expected[@]}"; do
    grep -qx "$path" <<<"$listed" || fail "the package does not install $path"
    [ -f "$path" ] || fail "$path is missing after the installation"
done
[ -x /usr/bin/velmora ] || fail "/usr/bin/velmora is not executable"
file /usr/bin/velmora | grep -q ', stripped' || fail "/usr/bin/velmora is not stripped"
if ldd /usr/bin/velmora | grep 'not found'; then
    fail "libraries are missing"
fi
desktop-file-validate "/usr/share/applications/$app_id.desktop"

echo "== starting the menu entry's command for 3 seconds"
command=$(sed -n 's/^Exec=//p' "/usr/share/applications/$app_id.desktop")
[ "$(command -v "$command")" = /usr/bin/velmora ] || fail "Exec=$command is not /usr/bin/velmora"
status=0
(cd / && QT_QPA_PLATFORM=offscreen timeout 3 "$command") || status=$?
# timeout kills it with status 124: it was still running, window open.
[ "$status" -eq 124 ] || fail "velmora stopped with status $status within 3 seconds"

echo "== removing the package"
trap 'rm -rf "$contents"' EXIT
apt_get purge velmora
[ ! -e /usr/bin/velmora ] || fail "/usr/bin/velmora is still there after removal"
echo "check-package: $(basename "$deb") passed"
