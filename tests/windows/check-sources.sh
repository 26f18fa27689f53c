#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the sources archive beside a Windows package against the package's
# notices:
#   check-sources.sh <sources archive> <zip>
# It must hold the program's source, every file git tracks as the tree holds
# it, in the folder the notices name, and each Debian source package the
# notices name (those the shipped files come from and those they were built
# with): its .dsc and every file the .dsc lists, with the SHA-256 it gives;
# each once, as a plain file, and nothing else.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"

archive=$1
zip=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "windows-check-sources: $archive: $*" >&2
    exit 1
}

unzip -q "$zip" '*/licenses.txt' -d "$work"
notices=$(find "$work" -name licenses.txt)
tar -tvf "$archive" >"$work/entries"
not_plain=$(grep -v '^-' "$work/entries" | head -n 3 | paste -s -d ';') || true
[ -z "$not_plain" ] || fail "holds what is not a plain file: $not_plain"
tar -tf "$archive" >"$work/listing"
top=$(head -n 1 "$work/listing" | cut -d / -f 1)
sed "s|^$top/||" "$work/listing" | LC_ALL=C sort >"$work/held"
twice=$(LC_ALL=C uniq -d "$work/held" | head -n 5 | paste -s -d ' ')
[ -z "$twice" ] || fail "holds more than once $twice"

# The program's own, in the folder its notice names, as the tree holds it.
own=$(sed -n "/^English\$/q; s/^Sorgenti: la cartella \\([^ ]*\\) dell'archivio .*/\\1/p" "$notices")
[ -n "$own" ] || fail "the notices name no folder of the program's source"
(cd "$repo_root" && git ls-files) | sed "s|^|$own/|" | LC_ALL=C sort >"$work/own"
missing=$(LC_ALL=C comm -23 "$work/own" "$work/held" | head -n 5 | paste -s -d ' ')
[ -z "$missing" ] || fail "the program's source lacks $missing"
mkdir "$work/tree"
tar -xf "$archive" -C "$work/tree" "$top/$own"
while IFS= read -r file; do
    cmp -s "$repo_root/${file#"$own/"}" "$work/tree/$top/$file" ||
        fail "$file is not the tree's ${file#"$own/"}"
done <"$work/own"

# Each Debian source package, "<name> <version>", as the notices name it.
sed -n '/^English$/q; s/^\(Sorgenti: pacchetto sorgente Debian\|  compilato con i sorgenti di\) \([^ ]*\) \([^ ]*\) (.*/\2 \3/p' \
    "$notices" | LC_ALL=C sort -u >"$work/packages"
[ -s "$work/packages" ] || fail "the notices name no Debian source package"
cp "$work/own" "$work/named"
while read -r package version; do
    dsc="${package}_${version#*:}.dsc"
    grep -qxF "$dsc" "$work/held" || fail "no $dsc"
    echo "$dsc" >>"$work/named"
    tar -xOf "$archive" "$top/$dsc" |
        sed -n '/^Checksums-Sha256:/,/^[^ ]/s/^ \([0-9a-f]\{64\}\) [0-9]\+ /\1 /p' >"$work/listed"
    [ -s "$work/listed" ] || fail "$dsc gives no SHA-256 of its files"
    while read -r sum file; do
        grep -qxF "$file" "$work/held" || fail "$dsc lists $file, which is missing"
        echo "$file" >>"$work/named"
        [ "$(tar -xOf "$archive" "$top/$file" | sha256sum | cut -d ' ' -f 1)" = "$sum" ] ||
            fail "$file is not the file $dsc names: its SHA-256 differs"
    done <"$work/listed"
done <"$work/packages"
unnamed=$(LC_ALL=C sort -u "$work/named" | LC_ALL=C comm -13 - "$work/held" | head -n 5 | paste -s -d ' ')
[ -z "$unnamed" ] || fail "holds what no notice names: $unnamed"
echo "$archive: the program's source ($(wc -l <"$work/own") files in $own/) and" \
    "$(wc -l <"$work/packages") Debian source packages: $(tr ' ' '_' <"$work/packages" | paste -s -d ' ')"
