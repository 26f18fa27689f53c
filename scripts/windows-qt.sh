#!/usr/bin/env bash
# Builds Qt for Windows (Core, Gui, Widgets, Test, the windows platform plugin
# and the Vista style) from Debian's own qt6-base source with MinGW-w64, once:
# the result is kept outside the clone, in a folder named after Qt's version
# and a hash of the options and compiler, which later runs reuse. Prints that
# folder on its last line. Takes about 50 minutes on two cores.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${windows_build_packages[@]}"

cache="${XDG_CACHE_HOME:-$HOME/.cache}/velmora"
mkdir -p "$cache/downloads"

# Only what the program and its tests use. Debian's source leaves out the
# Wintab headers, hence no tablet events. The windows platform plugin does not
# build without OpenGL in Qt 6.4.2, nor link without Direct2D (QtGui builds its
# DirectWrite font database only with Direct2D), so both stay. Every
# third-party library is Qt's bundled one, whatever MinGW libraries the
# machine has.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_zstd=OFF -DFEATURE_icu=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF
)

# Debian's source of the host's own Qt, so its moc, uic and rcc fit.
fetch_qt_source() {
    local sources=(/etc/apt/sources.list /etc/apt/sources.list.d/*)
    if ! grep -Eqs '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' "${sources[@]}"; then
        local sudo=()
        [ "$(id -u)" -eq 0 ] || sudo=(sudo)
        printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' \
            'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' \
            | "${sudo[@]}" tee /etc/apt/sources.list.d/velmora-deb-src.sources >/dev/null
        "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
    fi
    (cd "$cache/downloads" && { apt-get source -q --download-only qt6-base \
        || { apt-get -o DPkg::Lock::Timeout=600 update -q \
             && apt-get source -q --download-only qt6-base; }; }) >&2
}

tarball=$(ls "$cache"/downloads/qt6-base_*.orig.tar.xz 2>/dev/null | tail -n 1 || true)
if [ -z "$tarball" ]; then
    fetch_qt_source
    tarball=$(ls "$cache"/downloads/qt6-base_*.orig.tar.xz | tail -n 1)
fi
version=$(basename "$tarball" | sed -E 's/^qt6-base_([0-9.]+).*/\1/')
compiler=$(x86_64-w64-mingw32-g++-posix --version | head -n 1)
hash=$(printf '%s\n' "${qt_options[@]}" "$compiler" | sha256sum | cut -c1-12)
prefix="$cache/qt-$version-mingw-$hash"

if [ ! -e "$prefix/.complete" ]; then
    echo "Building Qt $version for Windows into $prefix" >&2
    work="$cache/build-qt-$version-$hash"
    rm -rf "$work" "$prefix"
    mkdir -p "$work" "$prefix"
    tar -xJf "$tarball" -C "$work"
    # Qt's installed files name the toolchain they were built with: a copy of
    # their own keeps them working whatever becomes of this clone.
    cp "$repo_root/cmake/mingw-w64-x86_64.cmake" "$prefix/"
    nice -n 10 cmake -G Ninja -S "$work/qtbase-everywhere-src-$version" -B "$work/build" \
        -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "${qt_options[@]}" >&2
    nice -n 10 cmake --build "$work/build" --parallel 2 >&2
    cmake --install "$work/build" >&2
    # Qt's licence texts, which its DLLs must travel with.
    cp -r "$work/qtbase-everywhere-src-$version/LICENSES" "$prefix/"
    rm -rf "$work"
    touch "$prefix/.complete"
fi
# Qt's Italian texts, from Debian's package, where this Qt looks for them, as
# the window's tests run against this Qt as it is.
mkdir -p "$prefix/translations"
cp -u /usr/share/qt6/translations/qtbase_it.qm "$prefix/translations/"
echo "$prefix"
