#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs the Windows build in the given folder (build/windows) for people, into
# the given output folder:
#   velmora-<version>-win64.zip          the program's folder, to run anywhere
#   velmora-<version>-win64.exe          its installer (scripts/windows/make-installer.sh)
#   velmora-<version>-win64-symbols.zip  the symbols taken out of its programs
#                                        and DLLs, for reading crash reports
#   velmora-<version>-win64-signatures.zip  when signed, every signature in
#                                        them, each a file of its own
# The programs and DLLs go stripped, each naming its symbol file
# (.gnu_debuglink); the notices, and the list of the source packages that
# scripts/windows/package-sources.sh then packs beside them, are written from
# the build (packaging/windows/notices.py). With a certificate
# (VELMORA_SIGN_PKCS12, see scripts/windows/sign.sh), or a release's
# signatures (VELMORA_SIGN_ATTACH), the program, the DLLs built here, the
# uninstaller and the installer are signed, and every signature is checked.
# Any earlier package of the name goes first.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# Every time in the packages is the commit's (lib.sh).
: "${SOURCE_DATE_EPOCH:?package.sh: no SOURCE_DATE_EPOCH given, and no git commit to take it from}"

build=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
info="$build/packaging/windows/package.json"
field() { python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$info" "$1"; }
name=$(field package)
export VELMORA_SIGN_NAME
VELMORA_SIGN_NAME=$(field product)

# The files as installed, in a folder of the package's name, as the zip holds them.
packing="$build/packing"
stage="$packing/$name"
symbols="$packing/$name-symbols"
rm -rf "$packing"
rm -f "$out/$name"* "$out/SHA256SUMS"
cmake --install "$build" --prefix "$stage" >/dev/null

# Symbols out, into a file beside each; the file named in the stripped one.
(cd "$stage" && find . -type f \( -name '*.exe' -o -name '*.dll' \) | LC_ALL=C sort) |
    while IFS= read -r file; do
        file=${file#./}
        mkdir -p "$(dirname "$symbols/$file")"
        x86_64-w64-mingw32-objcopy --only-keep-debug "$stage/$file" "$symbols/$file.debug"
        x86_64-w64-mingw32-strip --strip-all "$stage/$file"
        (cd "$(dirname "$symbols/$file")" &&
            x86_64-w64-mingw32-objcopy --add-gnu-debuglink="$(basename "$file").debug" "$stage/$file")
    done

python3 -B "$repo_root/packaging/windows/notices.py" "$info" "$stage" "$packing/source-packages"

# The program and the DLLs built here, as against Debian's runtime DLLs.
built_here=$(python3 - "$info" <<'PYTHON'
import json, os, sys
package = json.load(open(sys.argv[1]))
places = tuple(os.path.realpath(package[key]) + "/" for key in ("qt", "build"))
for name, source in package["files"]:
    if name.endswith((".exe", ".dll")) and os.path.realpath(source).startswith(places):
        print(name)
PYTHON
)
if windows_signing; then
    export VELMORA_SIGNATURES="$packing/$name-signatures"
    while IFS= read -r file; do
        "$repo_root/scripts/windows/sign.sh" --as "$file" "$stage/$file"
    done <<<"$built_here"
    echo "Signed: $(echo "$built_here" | tr '\n' ' ')"
fi

# Zips a folder of $packing so that only its files' names and contents make
# the bytes: names in one order, every time the commit's, the modes of a
# folder, a program and a file; without -X zip would add the owner, and its
# times are local, so they are taken in UTC.
zip_folder() { # <folder> <zip>
    (
        cd "$packing"
        chmod -R u=rwX,go=rX "$1"
        find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
        rm -f "$2"
        find "$1" | LC_ALL=C sort | TZ=UTC zip -q -9 -X -@ "$2"
    )
}
zip_folder "$name" "$out/$name.zip"
zip_folder "$name-symbols" "$out/$name-symbols.zip"
"$repo_root/scripts/windows/make-installer.sh" "$stage" \
    "$build/packaging/windows/package.nsh" "$out/$name.exe"

if windows_signing; then
    while IFS= read -r file; do
        "$repo_root/scripts/windows/sign.sh" --verify "$stage/$file"
    done <<<"$built_here"
    "$repo_root/scripts/windows/sign.sh" --verify "$out/$name.exe"
    # The signatures, published with the release; a rebuild that attached
    # them carries the very file it took them from.
    if [ -n "${VELMORA_SIGN_ATTACH:-}" ]; then
        cp "$VELMORA_SIGN_ATTACH" "$out/$name-signatures.zip"
    else
        zip_folder "$name-signatures" "$out/$name-signatures.zip"
    fi
fi

# Sizes in MB of 1000000 bytes.
megabytes() { awk '{ printf "%.1f MB", $1 / 1000000 }'; }
for file in "$out/$name".{zip,exe} "$out/$name"-*.zip; do
    echo "Packed $file: $(stat -c %s "$file" | megabytes)"
done
find "$stage" -type f -printf '%s\n' | awk '{ bytes += $1 } END { print bytes, NR }' | {
    read -r bytes files
    echo "Installed size: $(echo "$bytes" | megabytes) in $files files"
}
