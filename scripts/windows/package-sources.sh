#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs, beside the Windows package that scripts/windows/package.sh made from
# the given build folder (build/windows), the sources of all it holds, into
# the given output folder:
#   velmora-<version>-win64-sources.tar
#       velmora-<version>/  the program's source: the files git tracks, as
#                           the tree holds them, which is what was built
#       the rest            each Debian source package the notices name
#                           (packaging/windows/notices.py listed them), patches
#                           and all: those the shipped files come from and
#                           those they were built with, fetched as Qt's was
#                           (scripts/windows/lib-debian-source.sh)
# The archive is the same, byte for byte, from the same sources wherever and
# by whomever it is made: names in git's order and each .dsc's, every file's
# time the commit's (SOURCE_DATE_EPOCH, which lib.sh sets from it), owner 0, modes 644 or 755,
# and each file itself where the downloads hold a link (as apt makes from a
# file: source).
# Where a source package cannot be fetched whole, it leaves no archive: one
# without every source would mislead. It names each such package and fails,
# unless all that is missing is what Debian's mirror here says it does not
# have: then there is no release to be made on this machine, and the check is
# skipped, saying so.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
source "$repo_root/scripts/windows/lib-debian-source.sh"

build=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
info="$build/packaging/windows/package.json"
field() { python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$info" "$1"; }
name=$(field package)
: "${SOURCE_DATE_EPOCH:?set by lib.sh from the commit}"
pack=(tar --format=gnu --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner
      --mode=u+rw,go-w,a+rX)

archive="$out/$(field sources_archive)"
partial="$archive.partial"
rm -f "$archive" "$partial"
trap 'rm -f "$partial"' EXIT
(cd "$repo_root" && git ls-files -z) |
    "${pack[@]}" -cf "$partial" -C "$repo_root" --null -T - \
        --transform "s|^|$name-sources/$(field own_source)/|"
missing=() not_served=()
while read -r source version; do
    if dsc=$(debian_source "$source" "$version"); then
        debian_source_files "$dsc" | xargs -n 1 basename |
            "${pack[@]}" --dereference -rf "$partial" -C "$(dirname "$dsc")" \
                --transform "s|^|$name-sources/|" -T -
    elif files=$(debian_source_not_served "$source" "$version"); then
        not_served+=($files)
    else
        missing+=("$source $version")
    fi
done <"$build/packing/source-packages"
if [ ${#missing[@]} -gt 0 ]; then
    why="not fetched whole: $(printf '%s, ' "${missing[@]}" | sed 's/, $//')"
    echo "package-sources: no sources archive; $why" >&2
    summary_record "windows: sources archive" failed "$why"
    exit 1
fi
if [ ${#not_served[@]} -gt 0 ]; then
    why="NOT A RELEASE: Debian's mirror here does not have $(printf '%s, ' "${not_served[@]}" | sed 's/, $//')"
    echo "package-sources: no sources archive; $why" >&2
    summary_record "windows: sources archive" skipped "$why"
    exit 0
fi
mv "$partial" "$archive"
echo "Packed $archive: $(stat -c %s "$archive" | awk '{ printf "%.1f MB", $1 / 1000000 }')"
