#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the notices of a Windows package (the zip given; the installer holds
# the same files) against the Qt for Windows it was built with:
#   check-notices.sh <zip> <version> <Qt's folder>
# Every file it ships, each program and DLL above all, is named in
# licenses.txt as part of a component with its licence; every text
# licenses.txt names is in the package; the third-party code each file is
# said to hold is exactly the list below, none missing, none extra, for the
# Qt it is written for (for another, that part is a skip, in the run's
# summary); and no version of the program's own is other than the one given.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"

zip=$1
version=$2
qt=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "windows-check-notices: $zip: $*" >&2
    exit 1
}

unzip -q "$zip" -d "$work"
folder=$(find "$work" -mindepth 1 -maxdepth 1 -type d)
notices="$folder/licenses.txt"
[ -f "$notices" ] || fail "no licenses.txt"

# The files each component names (its "File:" line, in the Italian part).
sed -n '/^English$/q; s/^File: //p' "$notices" | sed 's/, /\n/g' | LC_ALL=C sort -u >"$work/named"
(cd "$folder" && find . -type f ! -path ./licenses.txt ! -path './licenses/*' | sed 's|^\./||; s|/|\\|g') |
    LC_ALL=C sort >"$work/shipped"
unnamed=$(LC_ALL=C comm -23 "$work/shipped" "$work/named")
[ -z "$unnamed" ] || fail "shipped without a notice: $(echo "$unnamed" | tr '\n' ' ')"
absent=$(LC_ALL=C comm -13 "$work/shipped" "$work/named")
[ -z "$absent" ] || fail "named but not shipped: $(echo "$absent" | tr '\n' ' ')"

# Each component names its licence and texts, and every text is there.
italian() { sed -n "/^English\$/q; /$1/p" "$notices" | wc -l; }
components=$(italian '^=\+$')
[ "$(italian '^Licenza: .')" = "$components" ] || fail "a component names no licence"
[ "$(italian '^Testi: licenses')" = "$components" ] || fail "a component names no text"
grep -o 'licenses\\[^ ,:]*' "$notices" | sed 's/[.)]*$//' | LC_ALL=C sort -u | while IFS= read -r text; do
    [ -s "$folder/${text//\\//}" ] || fail "licenses.txt names $text, which is not in the package"
done

# Qt's third-party code in each shipped file, a line "<file>\t<record>" each,
# as licenses.txt names it: a line "  - <name> <version> (<licence>), in
# <files>: <its text>" a record.
sed -n '/^English$/q; s/^  - .*, in \(.*\): licenses\\qt\\third-party\\\(.*\)\.txt$/\2\t\1/p' "$notices" |
    while IFS=$'\t' read -r record holders; do
        while IFS= read -r holder; do printf '%s\t%s\n' "$holder" "$record"; done <<<"${holders//, /$'\n'}"
    done | LC_ALL=C sort >"$work/records-named"

# And as it is: the attribution records whose code or data is in each file
# shipped from the Qt that scripts/windows/qt.sh builds from qt6-base 6.4.2,
# worked out by hand once from that build (Debian 12's 6.4.2+dfsg-10): the
# files source/compiled/ lists for each, against the paths the records in
# source/attribution/ name. Widgets and the plugins hold Khronos's OpenGL
# header (opengl-headers) only as Gui's headers include it, and Gui holds
# Core's Unicode tables' header (unicode-character-database); the headers of
# zlib and PCRE2 that Gui reads bring none of their code. Nothing in Qt's
# entry point, linked into velmora.exe, is third-party.
expected_qt=6.4.2
expected="\
Qt6Core.dll: blake2 doubleconversion easing md4 md5 pcre2 pcre2-sljit rfc6234 sha1 sha3_endian
Qt6Core.dll: sha3_keccak siphash tinycbor unicode-character-database unicode-cldr zlib
Qt6Gui.dll: aglfn freetype freetype-bdf freetype-pcf freetype-zlib grayraster harfbuzz-ng
Qt6Gui.dll: icc-sRGB-color-profile libpng opengl-headers smooth-scaling-algorithm
Qt6Gui.dll: unicode-character-database webgradients xserverhelper
Qt6Widgets.dll: opengl-headers
platforms\\qwindows.dll: opengl-headers
styles\\qwindowsvistastyle.dll: opengl-headers"
dsc=$(find "$qt/source" -maxdepth 1 -name '*.dsc')
qt_version=$(sed -n 's/^Version: \([0-9]*:\)\?\([^+~-]*\).*/\2/p' "$dsc")
if [ "$qt_version" = "$expected_qt" ]; then
    while IFS= read -r line; do
        for record in ${line#*: }; do printf '%s\t%s\n' "${line%%: *}" "$record"; done
    done <<<"$expected" | LC_ALL=C sort >"$work/records-held"
    missing=$(LC_ALL=C comm -23 "$work/records-held" "$work/records-named" | tr '\t' ' ' | paste -s -d ';')
    [ -z "$missing" ] || fail "third-party code held but not named: $missing"
    extra=$(LC_ALL=C comm -13 "$work/records-held" "$work/records-named" | tr '\t' ' ' | paste -s -d ';')
    [ -z "$extra" ] || fail "third-party code named but not held: $extra"
    held="exactly the $(wc -l <"$work/records-held") records of Qt $expected_qt's third-party code held"
else
    why="the records held are written for Qt $expected_qt; this Qt is ${qt_version:-of no version} ($dsc)"
    summary_record "windows: notices of Qt's third-party code" skipped "$why"
    echo "SKIPPED: which third-party code each file holds: $why"
    held="Qt's third-party code unchecked"
fi
# Versions show: zlib's in Core's notice, libpng's in Gui's.
for named in zlib:Qt6Core.dll libpng:Qt6Gui.dll; do
    grep -q "^  - .* [0-9]\+\.[0-9.]\+ (.*), in .*${named#*:}.*third-party.${named%%:*}\.txt\$" "$notices" \
        || fail "no version of ${named%%:*} in the notice of ${named#*:}"
done
grep -q "^Il tuo velmora $version per Windows\$" "$notices" || fail "not headed by version $version"
echo "$zip: notices for all $(wc -l <"$work/shipped") files, in $components components," \
    "with $(italian '^  - ') third-party records of Qt; $held"
