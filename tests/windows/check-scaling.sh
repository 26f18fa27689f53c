#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs velmora.exe, from the folder given, under Wine at 100, 125, 150 and
# 200 % display scaling (LogPixels 96, 120, 144 and 192 in the private
# prefix): the client area, as Windows measures it (windowsize.c), is
# 637x479 times the scale within a pixel; a message box grows with the scale;
# the background is drawn from the twice-as-fine picture above 100 %, so it
# stays sharp. Prints each size; with VELMORA_DOCS_SHOTS set to a folder,
# keeps the window and the box at each scale there for a person to look at.
#
#     check-scaling.sh <folder with velmora.exe>
#
# Runs in the Wine that scripts/windows/build.sh started, setting its scale
# back to 100 % at the end, or in a private one of its own
# (tests/windows/lib-wine.sh).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
source "$repo_root/tests/windows/lib-wine.sh"
source "$repo_root/tests/windows/lib-window.sh"

folder=$(realpath "$1")
work=$(mktemp -d)
program=
finish() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    # build.sh's Wine goes on to other checks at 100 %.
    [ -n "${own_wine:-}" ] || set_scale 100 || true
    end_wine
    rm -rf "$work"
}
fail() {
    echo "windows-check-scaling: $*" >&2
    record_under_wine scaling failed "$*"
    exit 1
}

# Windows' display scale of the prefix. Wine takes a new one only in a new
# session, so this one ends; the next program starts another.
set_scale() { # <per cent>
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
        /d $((96 * $1 / 100)) /f >/dev/null 2>&1
    wineserver --kill 2>/dev/null || true
    wineserver --wait 2>/dev/null || true
}

trap finish EXIT
use_wine "$work"
x86_64-w64-mingw32-gcc -std=c11 -Wall -Wextra -Werror -O2 -municode \
    -o "$work/windowsize.exe" "$repo_root/tests/windows/windowsize.c" -luser32

# "client <w>x<h> window <w>x<h> dpi <n>" of the window of that title.
measured() { # <title>
    local sizes
    sizes=$(wine "$work/windowsize.exe" "$1" 2>/dev/null | tr -d '\r') && [ -n "$sizes" ] &&
        echo "$sizes"
}
# Whether a measure, w or h, is the one at 100 % times the scale, within the
# given share of the 100 % one, in per cent.
scaled() { # <measured> <at 100 %> <scale> <tolerance, per cent>
    local off=$(($1 * 100 - $2 * $3))
    [ $((${off#-} * 100)) -le $(($2 * $4 * 100)) ]
}
# How far the capture's background lies, as a share of the largest difference,
# from the background picture of record of the given density drawn at the
# scale: the patch of (8, 168; 280x224) at 100 %, where only the background
# shows, with the balance and its fine lines.
background_unlike() { # <capture> <scale> <1 or 2>
    local s=$2 d=$3 picture=background.jpg
    [ "$d" = 1 ] || picture=background@2x.jpg
    convert "$repo_root/resources/$picture" -crop "$((280 * d))x$((224 * d))+$((8 * d))+$((168 * d))" \
        +repage -resize "$((280 * s / 100))x$((224 * s / 100))!" "$work/reference.png"
    convert "$1" -crop "$((280 * s / 100))x$((224 * s / 100))+$((8 * s / 100))+$((168 * s / 100))" \
        +repage "$work/patch.png"
    compare -metric MAE "$work/patch.png" "$work/reference.png" null: 2>&1 |
        sed -n 's/.*(\(.*\)).*/\1/p' || true
}
# Whether a message box shows its first paint: white at the top, the light
# grey of its buttons' strip at the bottom.
box_painted() { # <box>
    local height
    height=$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p')
    [ "$(pixel_of "$1" 2 2)" = '#FFFFFF' ] && [ "$(pixel_of "$1" 2 $((height - 3)))" = '#F5F5F5' ]
}
# Keeps the picture for a person to look at, without the time it was taken.
keep() { # <picture> <name in VELMORA_DOCS_SHOTS>
    [ -z "${VELMORA_DOCS_SHOTS:-}" ] ||
        convert "$1" -strip -define png:exclude-chunks=date,time "$VELMORA_DOCS_SHOTS/$2"
}

# The window at the scale: its client area, and its background drawn sharp;
# at 100 and 200 % the layout of the Linux window at that scale
# (scripts/screenshot.sh), so no text is cut where it is not cut there.
check_window() { # <scale>
    local scale=$1 measure client whole dpi sharp blurred
    wait_for "first paint of the window at $scale %" 30 painted "$window" "$scale"
    measure=$(measured "$(xdotool getwindowname "$window")") ||
        fail "no measure of the window at $scale %"
    read -r _ client _ whole _ dpi <<<"$measure"
    sizes+=("$scale %: $client")
    [ "$dpi" = $((96 * scale / 100)) ] || fail "Windows gives the window $dpi dpi at $scale %"
    local WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window "$window" "$work/window.png"
    keep "$work/window.png" "window-$scale.png"
    sharp=$(background_unlike "$work/window.png" "$scale" 2)
    blurred=$(background_unlike "$work/window.png" "$scale" 1)
    echo "At $scale % ($dpi dpi): client area $client (${WIDTH}x${HEIGHT} on the X server)," \
        "window with its frame $whole; the background unlike the fine picture by $sharp," \
        "unlike the plain one by $blurred"
    if ! scaled "${client%x*}" 637 "$scale" 1 || ! scaled "${client#*x}" 479 "$scale" 1; then
        fail "the client area is $client at $scale %, not 637x479 times $scale %"
    fi
    if [ "$scale" -gt 100 ] && ! awk -v a="$sharp" -v b="$blurred" 'BEGIN { exit !(a < b) }'; then
        fail "the background at $scale % is the plain picture scaled up"
    fi
    local linux=$repo_root/docs/screenshot.png
    case $scale in
    100) ;;
    200) linux=$repo_root/docs/screenshot@2x.png ;;
    *) return 0 ;;
    esac
    same_layout "$linux" "$work/window.png" $((scale / 100)) "$work" ||
        fail "at $scale % the layout differs from Linux's"
}

# The width of the text a box shows, as drawn: its dark pixels right of the
# icon (50 pixels at 100 %), in the box's upper part, above the buttons.
text_width() { # <capture> <scale>
    local width height left=$((50 * $2 / 100))
    read -r width height <<<"$(identify -format '%w %h' "$1")"
    convert "$1" -crop "$((width - left))x$((height * 55 / 100))+$left+0" +repage \
        -colorspace gray -threshold 50% -negate -format '%@' info: | sed 's/x.*//'
}

# The box the assessment button (496, 208; 137x129) gives, at the scale: its
# height, and its width around the text, are the ones at 100 % times the
# scale, within 2 %. The text is as wide as Wine's message font draws it at
# that size, which hinting makes no multiple of the size at 100 % (Wine
# 10.0's, docs/windows.md).
check_box() { # <scale>
    local scale=$1 box measure client text frame
    xdotool mousemove --window "$window" $((564 * scale / 100)) $((272 * scale / 100)) click 1
    box=$(find_window '^Il tuo velmora$' 20) || fail "no message box at $scale % within 20 s"
    wait_for "first paint of the message box at $scale %" 20 box_painted "$box"
    measure=$(measured 'Il tuo velmora') || fail "no measure of the box at $scale %"
    read -r _ client _ <<<"$measure"
    import -window "$box" "$work/box.png"
    keep "$work/box.png" "box-$scale.png"
    text=$(text_width "$work/box.png" "$scale")
    frame=$((${client%x*} - text))x${client#*x}
    echo "  its message box: client area $client, its text $text wide: around it ${frame}"
    box_at_100=${box_at_100:-$frame}
    if ! scaled "${frame%x*}" "${box_at_100%x*}" "$scale" 2 ||
        ! scaled "${frame#*x}" "${box_at_100#*x}" "$scale" 2; then
        fail "around its text, the box is $frame at $scale %, not $box_at_100 times $scale %"
    fi
    xdotool key Return
    wait_for "closing of the message box at $scale %" 10 gone '^Il tuo velmora$'
}

sizes=()
box_at_100=
for scale in 100 125 150 200; do
    set_scale "$scale"
    (cd "$folder" && exec wine ./velmora.exe) >"$work/velmora.log" 2>&1 &
    program=$!
    # Each scale starts a Wine session of its own, which takes its time.
    window=$(find_window '^Il tuo velmora - ' 120) ||
        fail "no window at $scale % within 120 s: $(tail -n 5 "$work/velmora.log" | tr -d '\r')"
    check_window "$scale"
    check_box "$scale"
    kill "$program"
    wait "$program" 2>/dev/null || true
    program=
    wait_for "end of the program at $scale %" 20 gone '^Il tuo velmora - '
done
record_under_wine scaling passed "client area ${sizes[*]}"
