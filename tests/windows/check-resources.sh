#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Reads velmora.exe's resources back with MinGW's windres and checks them: the
# version record (the version given, in Italian), the icon at 16, 32, 48 and
# 256 pixels, and the manifest (per-monitor DPI aware, Windows 10 and 11);
# and that it is a GUI program, which opens no console window.
set -euo pipefail

exe=$1
version=$2
fail() {
    echo "windows-check-resources: $exe: $*" >&2
    exit 1
}

rc=$(x86_64-w64-mingw32-windres --input-format=coff --output-format=rc -i "$exe")
IFS=. read -r major minor revision <<<"$version"
numbers="$((10#$major)), $((10#$minor)), 0, $((10#$revision))"
for line in "FILEVERSION $numbers" "PRODUCTVERSION $numbers" \
    "BLOCK \"041004B0\"" "VALUE \"FileVersion\", \"$version\"" \
    "VALUE \"ProductVersion\", \"$version\"" "VALUE \"ProductName\", \"Il tuo velmora\"" \
    "VALUE \"Translation\", 0x410, 1200"; do
    grep -qF "$line" <<<"$rc" || fail "no $line in the version record"
done
grep -q 'VALUE "FileDescription", "[^"]' <<<"$rc" || fail "no description"
grep -q 'VALUE "LegalCopyright", "Copyright' <<<"$rc" || fail "no copyright"

# The icon group lists each picture as "width height colours pad" in octal
# escapes, 0 standing for 256.
icons=$(sed -n '/RT_GROUP_ICON/,/^END/p' <<<"$rc")
for size in '\020\020' '\040\040' '\060\060' '\000\000'; do
    grep -qF "\"$size" <<<"$icons" || fail "no icon of size $size (octal)"
done

manifest=$(sed -n '/RT_MANIFEST/,/^END/p' <<<"$rc")
for part in 'PerMonitorV2' 'true/pm' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' 'asInvoker'; do
    grep -qF "$part" <<<"$manifest" || fail "the manifest lacks $part"
done

headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q '^Subsystem[[:space:]]*00000002' <<<"$headers" || fail "not a GUI program"
echo "$exe: version $version, Italian; icon 16, 32, 48, 256; per-monitor DPI aware; GUI"
