#!/usr/bin/env bash
# Checks the notices of a Windows package (the zip given; the installer holds
# the same files): every file it ships, each program and DLL above all, is
# named in licenses.txt as part of a component with its licence; every text
# licenses.txt names is in the package; every Qt DLL lists Qt's third-party
# code it holds, by name and version; and no version of the program's own is
# other than the one given.
set -euo pipefail

zip=$1
version=$2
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

# Qt's DLLs hold zlib (Core), libpng and HarfBuzz (Gui): their notices, with
# versions, must be there, whatever else the records add.
for held in zlib:Qt6Core.dll libpng:Qt6Gui.dll harfbuzz-ng:Qt6Gui.dll; do
    grep -q "^  - .* [0-9]\+\.[0-9.]\+ (.*), in .*${held#*:}.*third-party.${held%%:*}\.txt\$" "$notices" \
        || fail "no notice with its version of ${held%%:*} in ${held#*:}"
done
grep -q "^Il tuo velmora $version per Windows\$" "$notices" || fail "not headed by version $version"
echo "$zip: notices for all $(wc -l <"$work/shipped") files, in $components components," \
    "with $(italian '^  - ') third-party records of Qt"
