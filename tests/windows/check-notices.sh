#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the notices of a Windows package (the zip given; the installer holds
# the same files) against the Qt for Windows it was built with:
#   check-notices.sh <zip> <version> <Qt's folder>
# Every file it ships, each program and DLL above all, is named in
# licenses.txt as part of a component with its licence; every text
# licenses.txt names is in the package; for a DLL of each kind (Qt's Core and
# Gui, the platform plugin) the third-party code it is said to hold is
# exactly what Qt's record of the build says went into it
# (tests/windows/qt-records-held.py), none missing, none extra; and no
# version of the program's own is other than the one given.
set -euo pipefail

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

# Qt's third-party code in each DLL checked, a line "<file>\t<record>" each:
# as licenses.txt names it (a line "  - <name> <version> (<licence>), in
# <files>: <its text>" a record), and as Qt's record of the build says.
checked=(Qt6Core.dll:bin/Qt6Core.dll Qt6Gui.dll:bin/Qt6Gui.dll
         'platforms\qwindows.dll:plugins/platforms/qwindows.dll')
pairs() { # <file> <records...>
    local file=$1 record
    shift
    for record in "$@"; do printf '%s\t%s\n' "$file" "$record"; done
}
sed -n '/^English$/q; s/^  - .*, in \(.*\): licenses\\qt\\third-party\\\(.*\)\.txt$/\2\t\1/p' "$notices" |
    while IFS=$'\t' read -r record holders; do
        while IFS= read -r holder; do pairs "$holder" "$record"; done <<<"${holders//, /$'\n'}"
    done >"$work/named-all"
: >"$work/named"
for pair in "${checked[@]}"; do
    held=$("$(dirname "$0")/qt-records-held.py" "$qt" "${pair#*:}") ||
        fail "could not learn what ${pair%%:*} holds"
    mapfile -t records < <([ -z "$held" ] || cut -f 2 <<<"$held")
    pairs "${pair%%:*}" "${records[@]}"
    grep -F "${pair%%:*}"$'\t' "$work/named-all" >>"$work/named" || true
done | LC_ALL=C sort >"$work/held"
LC_ALL=C sort -o "$work/named" "$work/named"
missing=$(LC_ALL=C comm -23 "$work/held" "$work/named" | tr '\t' ' ' | paste -s -d ';')
[ -z "$missing" ] || fail "third-party code held but not named: $missing"
extra=$(LC_ALL=C comm -13 "$work/held" "$work/named" | tr '\t' ' ' | paste -s -d ';')
[ -z "$extra" ] || fail "third-party code named but not held: $extra"
# The truth is not empty: Core holds zlib, Gui libpng, and their versions show.
for held in zlib:Qt6Core.dll libpng:Qt6Gui.dll; do
    grep -qxF "${held#*:}"$'\t'"${held%%:*}" "$work/held" || fail "Qt's record puts no ${held%%:*} in ${held#*:}"
    grep -q "^  - .* [0-9]\+\.[0-9.]\+ (.*), in .*${held#*:}.*third-party.${held%%:*}\.txt\$" "$notices" \
        || fail "no version of ${held%%:*} in the notice of ${held#*:}"
done
grep -q "^Il tuo velmora $version per Windows\$" "$notices" || fail "not headed by version $version"
echo "$zip: notices for all $(wc -l <"$work/shipped") files, in $components components," \
    "with $(italian '^  - ') third-party records of Qt; in ${checked[*]%%:*}, exactly the" \
    "$(wc -l <"$work/held") held: $(cut -f 2 "$work/held" | paste -s -d ' ')"
