#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Shows velmora's icon under Wine as Explorer and the taskbar draw it, on a
# light and on a dark band (tests/windows/iconsheet.c): the program's icon
# at each size Windows asks for at 100, 125, 150 and 200 % (16, 20, 24, 32,
# 40, 48, 64), and the described 32x32 of 16 colours. Around each figure the
# band must show untouched, and Windows must have picked a full-colour image
# for every size of the program's icon.
#
#     check-icon.sh <velmora.exe or icon-windows.ico> <icon.ico>
#
# Runs in the Wine that scripts/windows/build.sh started, or in a private one
# of its own (tests/windows/lib-wine.sh). With VELMORA_DOCS_SHOTS set to a
# folder, keeps the picture there as icon.png, enlarged three times.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
source "$repo_root/tests/windows/lib-wine.sh"

program_icon=$(realpath "$1")
described_icon=$(realpath "$2")
work=$(mktemp -d)
sheet=
finish() {
    [ -z "$sheet" ] || kill "$sheet" 2>/dev/null || true
    end_wine
    rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "windows-check-icon: $*" >&2
    record_under_wine icon failed "$*"
    exit 1
}

use_wine "$work"
x86_64-w64-mingw32-gcc -std=c11 -Wall -Wextra -Werror -O2 -municode \
    -o "$work/iconsheet.exe" "$repo_root/tests/windows/iconsheet.c" -luser32 -lgdi32

sizes=(16 20 24 32 40 48 64)
wine "$work/iconsheet.exe" "$(windows_path_of "$program_icon")" "${sizes[@]}" \
    "$(windows_path_of "$described_icon")" 32 >"$work/places" 2>"$work/sheet.log" &
sheet=$!
window=$(find_window '^velmora icon sheet$' 60) \
    || fail "no icon sheet within 60 s: $(tr -d '\r' <"$work/sheet.log")"
tr -d '\r' <"$work/places" >"$work/icons"

# Reads the sheet as the screen shows it once both bands and the last icon on
# each are drawn; Wine shows a window's painting all at once.
painted() {
    import -window "$window" "$work/sheet.png" 2>/dev/null || return 1
    python3 - "$work/sheet.png" "$work/icons" <<'PYTHON'
import subprocess, sys

width, height = map(int, subprocess.check_output(
    ["identify", "-format", "%w %h", sys.argv[1]]).split())
pixels = subprocess.check_output(["convert", sys.argv[1], "-depth", "8", "rgb:-"])
band = {"light": (255, 255, 255), "dark": (32, 32, 32)}
def at(x, y):
    i = (y * width + x) * 3
    return tuple(pixels[i:i + 3])
icons = [line.split() for line in open(sys.argv[2])]
drawn = all(at(int(x) + int(s) // 2, int(y) + int(s) // 2) != band[name]
            for name, x, y, s in icons)
sys.exit(0 if at(1, 1) == band["light"] and at(1, 81) == band["dark"] and drawn else 1)
PYTHON
}
for _ in $(seq 100); do
    painted && break
    sleep 0.2
done
painted || fail "the icon sheet was never drawn within 20 s"
[ -z "${VELMORA_DOCS_SHOTS:-}" ] ||
    convert "$work/sheet.png" -filter point -resize 300% -strip \
        -define png:exclude-chunks=date,time "$VELMORA_DOCS_SHOTS/icon.png"

# Around each figure, the icon's top row is transparent at every size: there
# the band must show exactly. The program's icon must be in full colour.
python3 - "$work/sheet.png" "$work/icons" "${#sizes[@]}" <<'PYTHON' || fail "the icon is drawn wrong"
import subprocess, sys

width = int(subprocess.check_output(["identify", "-format", "%w", sys.argv[1]]))
pixels = subprocess.check_output(["convert", sys.argv[1], "-depth", "8", "rgb:-"])
band = {"light": (255, 255, 255), "dark": (32, 32, 32)}
program_sizes = int(sys.argv[3])
def at(x, y):
    i = (y * width + x) * 3
    return tuple(pixels[i:i + 3])
failed = False
for number, line in enumerate(open(sys.argv[2])):
    name, x, y, size = line.split()
    x, y, size = int(x), int(y), int(size)
    which = "program" if number % (program_sizes + 1) < program_sizes else "described"
    tinted = [at(x + i, y) for i in range(size) if at(x + i, y) != band[name]]
    colours = len({at(x + i, y + j) for i in range(size) for j in range(size)})
    print(f"  {which} icon, {size}x{size} on the {name} band: {colours} colours, "
          f"{len(tinted)} of {size} pixels of its clear top row unlike the band")
    if tinted:
        print(f"    tinted: {tinted[:3]}")
        failed = True
    # Sixteen colours and the band: the described image, not a full-colour one.
    if which == "program" and colours <= 17:
        print(f"    Windows picked the 16-colour image for {size} pixels")
        failed = True
sys.exit(1 if failed else 0)
PYTHON

record_under_wine icon passed "clear around the figure on light and dark; full colour at ${sizes[*]}"
