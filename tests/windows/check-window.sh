#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs velmora.exe, from the folder given, under Wine as a person would, in
# the Wine that scripts/windows/build.sh started (tests/windows/lib-wine.sh): the window shows with
# its title and size and looks as on Linux (docs/screenshot.png, taken there);
# the button gives the advice and the results for the window's own values;
# right after the advice box closes, keys alone, with no click, reach the
# weight field; a weight that is no number gives the warning. Messages are
# read as a person can take them: Ctrl+C on a box, which Qt offers on
# Windows, copies its text. Prints how many tries each read needed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
source "$repo_root/tests/windows/lib-wine.sh"
source "$repo_root/tests/windows/lib-window.sh"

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
    record_under_wine window failed "$*"
    exit 1
}

(cd "$folder" && exec wine ./velmora.exe) >"$work/velmora.log" 2>&1 &
program=$!
window=$(find_window '^Il tuo velmora - ' 60) || fail "no window within 60 s"
wait_for "first paint of the window" 20 painted "$window" 100
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "${WIDTH}x${HEIGHT}" = 637x479 ] || fail "the window is ${WIDTH}x${HEIGHT}, not 637x479"
echo "The window: $(xdotool getwindowname "$window"), ${WIDTH}x${HEIGHT}"

# The same layout as on Linux (docs/screenshot.png; see same_layout).
import -window "$window" "$work/wine.png"
[ -z "${VELMORA_WINE_SHOT:-}" ] || cp "$work/wine.png" "$VELMORA_WINE_SHOT"
same_layout "$repo_root/docs/screenshot.png" "$work/wine.png" 1 "$work" ||
    fail "the layout differs from Linux"

# Real input, through the X server (XTEST), as Wine takes it: a click also
# gives the window the keyboard. With no window manager the keys go to the
# window under the pointer, which Wine takes in the order they came, and
# passes to the window it has made active.
click_at() { # <window> <x> <y> in it
    xdotool mousemove --window "$1" "$2" "$3" click 1
}
click_and_press() { # <window> <x> <y> <key>...
    click_at "$1" "$2" "$3"
    xdotool key "${@:4}"
}
# The message box that opens next, its text copied with Ctrl+C, then closed
# with Return.
read_box() { # <which>
    local box text
    box=$(find_window '^Il tuo velmora$' 20) || fail "no $1 box within 20 s"
    text=$(copied_by "the $1 box" click_and_press "$box" 10 10 ctrl+c) ||
        fail "no copy of the $1 box (tries above)"
    xdotool key Return
    wait_for "closing of the $1 box" 10 gone '^Il tuo velmora$'
    echo "$text"
}
# The text of a field, selected and copied as a person would.
read_field() { # <name> <x> <y> of a point in it
    copied_by "$1" click_and_press "$window" "$2" "$3" ctrl+a ctrl+c ||
        fail "no copy of $1 (tries above)"
}
# Types the text over what the weight field (80, 120; 73x41) holds and copies
# it back, by keys alone: the program puts the focus there after the advice.
# The pointer rests on the field, where a bare X server sends the keys, but
# does not click.
type_weight_by_keys() { # <text>
    xdotool mousemove --window "$window" 116 140 key ctrl+a BackSpace
    xdotool type "$1"
    xdotool key ctrl+a ctrl+c
}
type_weight_after_click() { # <text>
    click_at "$window" 116 140
    type_weight_by_keys "$1"
}

tries_log=$work/tries
# The button (496, 208; 137x129) with the window's own 60 kg and 170 cm.
click_at "$window" 564 272
advice=$(read_box advice) || exit 1
echo "$advice" | grep -qF 'Il tuo peso rientra nella norma' || fail "unexpected advice: $advice"
echo "The advice: Il tuo peso rientra nella norma"

# Right after the box closed, the window must have the keyboard back without
# a click (Windows, and Wine, give it back to the window a box leaves). Only where keys alone, pressed with
# our mark on the clipboard, never copied is a click tried: a copy after it
# tells a window without the keyboard from Wine's clipboard, which the new
# mark of each try gets past.
copied=0
typed=$(copied_by "the weight field right after the advice box, by keys alone" \
    type_weight_by_keys abc) || copied=$?
case $copied in
0) ;;
1)
    copied_by "the weight field after a click" type_weight_after_click abc >/dev/null ||
        fail "no copy of the weight field right after the advice box, by keys alone or after a click"
    fail "right after the advice box closed, keys alone never reached the weight field" \
        "(tries above), and after a click they did: the window did not take the keyboard back"
    ;;
*) fail "right after the advice box, Wine's clipboard failed in every try (tries above)" ;;
esac
[ "$typed" = abc ] || fail "right after the advice box, the weight field holds $typed, not abc"
echo "Typed by keys alone right after the advice box: abc"

# Broca (360, 248), Lorenz (360, 352), the index (296, 440); each read and
# copy runs in a subshell, which has recorded and said why when it fails.
broca=$(read_field "Broca's result" 396 266) || exit 1
lorenz=$(read_field "Lorenz's result" 396 370) || exit 1
imc=$(read_field "the index" 372 458) || exit 1
results="$broca $lorenz $imc"
echo "Results: $results"
[ "$results" = "70 65 20" ] || fail "the results are $results, not 70 65 20"

# The weight typed, abc, is no number.
click_at "$window" 564 272
warning=$(read_box warning) || exit 1
echo "$warning" | grep -qF 'Il peso "abc" non è un numero.' \
    || fail "unexpected warning: $warning"
echo "The warning: Il peso \"abc\" non è un numero."
kill -0 "$program" 2>/dev/null || fail "the program has ended"
tries=$(paste -s -d ';' "$tries_log" | sed 's/;/, /g')
echo "Tries of each read: $tries"
record_under_wine window passed \
    "637x479, laid out as on Linux; advice, keys back after it, results and warning; tries: $tries"
