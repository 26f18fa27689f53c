#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Qt for Windows with MinGW-w64 from Debian's qt6-base source package,
# the very version of the host's own Qt tools, with Debian's patches applied,
# once: the result is kept outside the clone, in a folder named after that
# version and a hash of the options, the compiler and what makes its bytes
# the same from every build, which later runs reuse.
# Prints that folder on its last line.
#
# The source comes through an apt setup of its own, kept in the cache
# (scripts/windows/lib-debian-source.sh), so the machine's apt configuration
# is only read, never written. Beside Qt the folder keeps, in source/, what a
# person receiving its DLLs is owed: the source package's name and version,
# the patches applied, the options, Qt's build summary, its licences, the
# attribution records of the third-party code inside it, and which source
# files went into each DLL (compiled/), which tells which of those records
# apply to a DLL.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
source "$repo_root/scripts/windows/lib-debian-source.sh"

ensure_packages "${windows_build_packages[@]}"

cache=$debian_source_cache

# Only what the program ships (Core, Gui, Widgets, the windows platform plugin,
# the Vista style) and what its tests load under Wine (Test, the offscreen
# platform, the JPEG, GIF and ICO readers). The windows platform plugin does
# not build without OpenGL in Qt 6.4, nor link without Direct2D (Gui's
# DirectWrite font database needs it), but Direct2D 1.1, which only the
# direct2d platform plugin uses, is left out. Debian's source leaves out the
# Wintab headers, hence no tablet events. Nothing shows or writes Markdown or
# PDF. Core goes without its built-in copy of freedesktop.org's MIME
# database: the program asks for no MIME type, and that database is under
# the GPL, with no attribution record of Qt's to carry its notice. Every
# third-party library is Qt's bundled one, whatever MinGW libraries the
# machine has. Widgets go without the views, dialogs and controls the
# program never makes, Gui without undo and ODF writing, and all is optimized
# for size: a build with no cache waits on this one, so it compiles no more
# than the program runs, and ships smaller DLLs. The file system model and
# the input dialog stay, as Qt 6.4 does not build without them (its QtWidgets
# header and its Vista style include their headers whatever the features).
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d1_1=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_androiddeployqt=OFF -DFEATURE_mimetype_database=OFF -DFEATURE_pdf=OFF
    -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_zstd=OFF -DFEATURE_icu=OFF
    -DFEATURE_optimize_size=ON
    -DFEATURE_graphicsview=OFF -DFEATURE_mdiarea=OFF -DFEATURE_dockwidget=OFF
    -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_colordialog=OFF
    -DFEATURE_fontdialog=OFF -DFEATURE_filedialog=OFF -DFEATURE_progressdialog=OFF
    -DFEATURE_errormessage=OFF -DFEATURE_wizard=OFF -DFEATURE_columnview=OFF
    -DFEATURE_undoview=OFF -DFEATURE_tablewidget=OFF -DFEATURE_treewidget=OFF
    -DFEATURE_fontcombobox=OFF -DFEATURE_keysequenceedit=OFF
    -DFEATURE_commandlinkbutton=OFF -DFEATURE_toolbox=OFF -DFEATURE_dial=OFF
    -DFEATURE_lcdnumber=OFF -DFEATURE_datawidgetmapper=OFF -DFEATURE_syntaxhighlighter=OFF
    -DFEATURE_splashscreen=OFF -DFEATURE_systemtrayicon=OFF -DFEATURE_textodfwriter=OFF
    -DFEATURE_undocommand=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF
)

# The host's moc, uic and rcc must fit the headers, so the source is the
# version of the host's Qt tools, from the suite this machine runs.
source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
dsc=$(debian_source qt6-base "$source_version")
compiler=$(x86_64-w64-mingw32-g++-posix --version | head -n 1)
# The build's folder goes by its name alone into what is built (a message's
# __FILE__ in Qt6Widgets.dll), so the DLLs are the same in every home; the
# dates are the source's (below). Both are part of the hash, as they change
# the bytes.
source_map="qt6-base-${source_version#*:}"
prefix_map() { echo "-ffile-prefix-map=$1=$source_map"; } # <build folder>
hash=$(printf '%s\n' "${qt_options[@]}" "$(prefix_map '<build folder>')" \
    "SOURCE_DATE_EPOCH=<changelog>" "$compiler" | sha256sum | cut -c1-12)
prefix="$cache/qt-${source_version#*:}-mingw-$hash"

# What the DLLs' recipients are owed, copied out of the unpacked source $1,
# and what went into each DLL, from the build $2.
keep_source_record() {
    local src=$1 build=$2 record="$prefix/source"
    mkdir -p "$record"
    cp "$dsc" "$record/"
    cp "$src/debian/copyright" "$record/debian-copyright"
    grep -v '^#' "$src/debian/patches/series" | sed '/^[[:space:]]*$/d' >"$record/patches"
    printf '%s\n' "${qt_options[@]}" >"$record/options"
    echo "$compiler" >"$record/compiler"
    cp -r "$src/LICENSES" "$record/"
    mkdir -p "$record/attribution"
    # Every attribution record, and every licence or copyright file its paths may name.
    (cd "$src" && find src cmake util \( -name qt_attribution.json -o -iname '*licen[cs]e*' \
        -o -name 'COPYING*' -o -iname '*copyright*' \) -type f -not -path '*/tests/*' \
        -exec cp --parents {} "$record/attribution/" \;)
    cp "$build/config.summary" "$record/"
    "$repo_root/scripts/windows/qt-compiled-files.py" "$build" "$src" "$record/compiled" >&2
}

if [ ! -e "$prefix/.complete" ]; then
    echo "Building Qt $source_version for Windows into $prefix" >&2
    work="$cache/build-qt-$hash"
    rm -rf "$work" "$prefix"
    mkdir -p "$work" "$prefix"
    # dpkg-source applies Debian's patches and names each in the log.
    dpkg-source -x "$dsc" "$work/src" >&2
    # Qt's dates (its resources' times, its DLLs' headers) are its source's,
    # the time of the changelog entry, as Debian builds it: not the commit of
    # ours that happens to build the cache, so a build from nothing at any
    # commit is the same bytes.
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$work/src/debian/changelog" -STimestamp)
    export SOURCE_DATE_EPOCH
    # Qt's installed files name the toolchain they were built with: a copy of
    # their own keeps them working whatever becomes of this clone.
    cp "$repo_root/cmake/mingw-w64-x86_64.cmake" "$prefix/"
    nice -n 10 cmake -G Ninja -S "$work/src" -B "$work/build" \
        -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_C_FLAGS="$(prefix_map "$work")" -DCMAKE_CXX_FLAGS="$(prefix_map "$work")" \
        "${qt_options[@]}" >&2
    nice -n 10 cmake --build "$work/build" --parallel "$(nproc)" >&2
    cmake --install "$work/build" >&2
    keep_source_record "$work/src" "$work/build"
    rm -rf "$work"
    touch "$prefix/.complete"
fi
# Qt's Italian texts, from Debian's package, where this Qt looks for them, as
# the window's tests run against this Qt as it is.
mkdir -p "$prefix/translations"
cp -u /usr/share/qt6/translations/qtbase_it.qm "$prefix/translations/"
echo "$prefix"
