#!/usr/bin/env bash
# Runs velmora.exe, from the folder given, under Wine as a person would, in
# the Wine that scripts/windows/build.sh started (scripts/windows/lib-wine.sh): the window shows with
# its title and size and looks as on Linux (docs/screenshot.png, taken there);
# the button gives the advice and the results for the window's own values; a
# weight that is no number gives the warning. Messages are read as a person
# can take them: Ctrl+C on a box, which Qt offers on Windows, copies its text.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

folder=$1
work=$(mktemp -d)
program=
finish() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    wineserver --kill 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "windows-check-window: $*" >&2
    exit 1
}

(cd "$folder" && exec wine ./velmora.exe) >"$work/velmora.log" 2>&1 &
program=$!
window=$(find_window '^Il tuo velmora - ' 60) || fail "no window within 60 s"
# Time to paint once.
sleep 2
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "${WIDTH}x${HEIGHT}" = 637x479 ] || fail "the window is ${WIDTH}x${HEIGHT}, not 637x479"
echo "The window: $(xdotool getwindowname "$window"), ${WIDTH}x${HEIGHT}"

# The same layout as on Linux (docs/screenshot.png): each control of the
# layout, cut from the Linux shot, is laid over the Wine shot at its place and
# moved by up to 2 pixels each way; it must fit best within 1 pixel of its
# place, and look like itself: at most half its pixels unlike Linux.
# Text is drawn by another font rasteriser and the Vista style draws its own
# frames, hence the tolerance on colours.
import -window "$window" "$work/wine.png"
[ -z "${VELMORA_WINE_SHOT:-}" ] || cp "$work/wine.png" "$VELMORA_WINE_SHOT"
convert "$repo_root/docs/screenshot.png" -depth 8 "rgb:$work/linux.rgb"
convert "$work/wine.png" -depth 8 "rgb:$work/wine.rgb"
awk '/<widget class=/ { match($0, /name="[^"]+"/); name = substr($0, RSTART + 6, RLENGTH - 7) }
     /<rect>/ { gsub(/<[^>]*>/, " "); print name, $0 }' "$repo_root/window/form1.ui" |
    tail -n +2 >"$work/controls"
python3 - "$work/linux.rgb" "$work/wine.rgb" "$work/controls" <<'PYTHON' || fail "the layout differs from Linux"
import sys

width, height, tolerance = 637, 479, 40
linux, wine = (open(name, "rb").read() for name in sys.argv[1:3])

def unlike(x, y, w, h, dx, dy):
    count = 0
    for row in range(y, y + h):
        a = (row * width + x) * 3
        b = ((row + dy) * width + x + dx) * 3
        for i in range(0, w * 3, 3):
            if max(abs(linux[a + i + c] - wine[b + i + c]) for c in range(3)) > tolerance:
                count += 1
    return count

failed = False
for line in open(sys.argv[3]):
    name, x, y, w, h = line.split()
    x, y, w, h = int(x), int(y), int(w), int(h)
    fits = {(dx, dy): unlike(x, y, w, h, dx, dy)
            for dx in range(-2, 3) for dy in range(-2, 3)
            if 0 <= x + dx and x + dx + w <= width and 0 <= y + dy and y + dy + h <= height}
    best = min(fits.values())
    near = min(count for (dx, dy), count in fits.items() if abs(dx) <= 1 and abs(dy) <= 1)
    place = min((abs(dx) + abs(dy), (dx, dy)) for (dx, dy), count in fits.items() if count == best)[1]
    print(f"  {name} ({x}, {y}; {w}x{h}): fits best moved by {place}, "
          f"{near} of {w * h} pixels unlike Linux")
    failed |= near > best
    # Drawn wholly otherwise, as the Vista style's white button was, a
    # control no longer looks as described.
    if 2 * near > w * h:
        print(f"  {name}: over half its pixels unlike Linux")
        failed = True
sys.exit(1 if failed else 0)
PYTHON

# Real input, through the X server (XTEST), as Wine takes it: a click also
# gives the window the keyboard.
click_at() { # <x> <y> in the window
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.3
}
# The message box that opens next, its text copied with Ctrl+C, then closed.
read_box() {
    local box
    box=$(find_window '^Il tuo velmora$' 20) || fail "no message box"
    sleep 1
    xdotool mousemove --window "$box" 10 10 click 1
    xdotool key ctrl+c
    sleep 1
    xclip -o -selection clipboard | tr -d '\r'
    xdotool key Return
    # Closed once two looks in a row find no box.
    local missed=0
    for _ in $(seq 50); do
        if find_window '^Il tuo velmora$' 0 >/dev/null; then missed=0; else missed=$((missed + 1)); fi
        [ "$missed" -lt 2 ] || return 0
        sleep 0.2
    done
    fail "the message box does not close"
}
# The text of a field, selected and copied as a person would.
read_field() { # <x> <y> of a point in it
    click_at "$1" "$2"
    xdotool key ctrl+a ctrl+c
    sleep 0.5
    xclip -o -selection clipboard
}

# The button (496, 208; 137x129) with the window's own 60 kg and 170 cm.
click_at 564 272
advice=$(read_box)
echo "$advice" | grep -qF 'Il tuo peso rientra nella norma' || fail "unexpected advice: $advice"
echo "The advice: Il tuo peso rientra nella norma"
# Broca (360, 248), Lorenz (360, 352), the index (296, 440).
results="$(read_field 396 266) $(read_field 396 370) $(read_field 372 458)"
echo "Results: $results"
[ "$results" = "70 65 20" ] || fail "the results are $results, not 70 65 20"

# A weight that is no number: the weight field (80, 120; 73x41).
click_at 116 140
xdotool key ctrl+a BackSpace
xdotool type abc
click_at 564 272
warning=$(read_box)
echo "$warning" | grep -qF 'Il peso "abc" non è un numero.' \
    || fail "unexpected warning: $warning"
echo "The warning: Il peso \"abc\" non è un numero."
kill -0 "$program" 2>/dev/null || fail "the program has ended"
