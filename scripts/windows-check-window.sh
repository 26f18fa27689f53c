#!/usr/bin/env bash
# Runs velmora.exe, from the folder given, under Wine as a person would, in
# the Wine that scripts/windows.sh started (lib-wine.sh): the window shows with
# its title and size and looks as on Linux (docs/screenshot.png, taken there);
# the button gives the advice and the results for the window's own values; a
# weight that is no number gives the warning. Messages are read as a person
# can take them: Ctrl+C on a box, which Qt offers on Windows, copies its text.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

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
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Il tuo velmora - ' | head -n 1) \
    || fail "no window within 60 s"
# Time to paint once.
sleep 2
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "${WIDTH}x${HEIGHT}" = 637x479 ] || fail "the window is ${WIDTH}x${HEIGHT}, not 637x479"
echo "The window: $(xdotool getwindowname "$window"), ${WIDTH}x${HEIGHT}"

# The same layout as on Linux: the two shots differ only where text is
# drawn, which Windows' font rasteriser draws its own way. Compared shifted by
# a pixel, they differ far more, so each control is where it is on Linux.
import -window "$window" "$work/wine.png"
cp "$work/wine.png" "${VELMORA_WINE_SHOT:-$work/kept.png}"
difference() { # <x shift> <y shift>
    convert "$repo_root/docs/screenshot.png" -page "+$1+$2" -background none -flatten \
        "$work/shifted.png"
    compare -metric AE -fuzz 20% "$work/wine.png" "$work/shifted.png" null: 2>&1 || true
}
same_place=$(difference 0 0)
echo "Pixels that differ from the Linux window: $same_place of $((637 * 479))"
for shift in "1 0" "0 1"; do
    shifted=$(difference $shift)
    echo "  with the Linux window moved by ($shift): $shifted"
    [ "$same_place" -lt "$shifted" ] || fail "the window's layout is off by a pixel or more"
done

click_at() { # <x> <y> in the window
    xdotool mousemove --window "$window" "$1" "$2" click 1
}
# The message box that opens next, its text copied with Ctrl+C, then closed.
read_box() {
    local box
    box=$(timeout 20 xdotool search --sync --onlyvisible --name '^Il tuo velmora$' | head -n 1) \
        || fail "no message box"
    sleep 1
    printf '' | xclip -selection clipboard
    xdotool key --window "$box" ctrl+c
    sleep 1
    xclip -o -selection clipboard | tr -d '\r'
    xdotool key --window "$box" Return
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^Il tuo velmora$' >/dev/null || return 0
        sleep 0.2
    done
    fail "the message box does not close"
}
# The text of a field, selected and copied as a person would.
read_field() { # <x> <y> of a point in it
    printf '' | xclip -selection clipboard
    click_at "$1" "$2"
    xdotool key --window "$window" ctrl+a ctrl+c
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
xdotool key --window "$window" ctrl+a BackSpace
xdotool type --window "$window" abc
click_at 564 272
warning=$(read_box)
echo "$warning" | grep -qF 'Il peso "abc" non è un numero.' \
    || fail "unexpected warning: $warning"
echo "The warning: Il peso \"abc\" non è un numero."
kill -0 "$program" 2>/dev/null || fail "the program has ended"
