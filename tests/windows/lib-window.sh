# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by check-window.sh and check-scaling.sh: velmora.exe's window under
# Wine, seen and used through the X server as a person would. Source it after
# lib.sh; the caller defines fail <what went wrong>. Needs xdotool, xclip and
# ImageMagick.

# Runs the command, every fifth of a second, until it succeeds or the
# seconds have passed.
within() { # <seconds> <command>...
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

# The same, failing, once the seconds have passed, by naming what never came.
wait_for() { # <what> <seconds> <command>...
    local what=$1 seconds=$2
    shift 2
    within "$seconds" "$@" || fail "no $what within $seconds s"
}

# The colour of a window's pixel, as #RRGGBB.
pixel_of() { # <window> <x> <y>
    import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null |
        sed -n 's/.* \(#[0-9A-F]\{6\}\) .*/\1/p'
}

# Whether the window shows its first paint: the title caption's #80FFFF at its
# left end, (24, 2) at 100 %. Qt shows a paint all at once.
painted() { # <window> <scale, in per cent>
    [ "$(pixel_of "$1" $((24 * $2 / 100)) $((2 * $2 / 100)))" = '#80FFFF' ]
}

# The clipboard's text; fails when no owner gives it within 2 s. xclip waits
# for ever on an owner that does not answer, as Wine 8's now and then does not.
clipboard() {
    timeout 2 xclip -o -selection clipboard 2>/dev/null | tr -d '\r'
}

clipboard_is() { # <text>
    local text
    text=$(clipboard) && [ "$text" = "$1" ]
}

clipboard_is_not() { # <text>
    local text
    text=$(clipboard) && [ "$text" != "$1" ]
}

# Puts a mark of ours on the clipboard, held by an xclip in the background
# whose id goes to holder; fails if the mark is not there within 10 s.
hold_mark() { # <mark>
    printf %s "$1" | xclip -i -quiet -selection clipboard 2>/dev/null &
    holder=$!
    within 10 clipboard_is "$1"
}

# What the window puts on the clipboard when the command runs; the command
# copies whatever is there, as often as it is run. A mark of ours holds the
# clipboard first, so a copy shows as the mark going within 2 s, whatever the
# text; xclip, which holds it, ends once Wine takes the clipboard. Else the
# mark is put there anew and the command run again, up to ten tries in all:
# Wine 8 now and then stops taking the clipboard after it read our mark, until
# the clipboard changes again, or keeps a mark from showing; and a window may
# take the keys a moment after it was made active. Says on stderr how each
# try went, and adds "<what>: <tries>" to the file tries_log names, if any.
# Fails with 1 when the command ran with our mark in place and no copy came,
# with 2 when the clipboard failed: no mark of ours ever held, or the copy
# could not be read. Often run in a subshell, so it ends the last xclip
# itself.
copied_by() { # <what> <command>...
    local what=$1 mark="velmora-check-$$-$RANDOM" holder= try status=2
    shift
    for try in 1 2 3 4 5 6 7 8 9 10; do
        [ -z "$holder" ] || kill "$holder" 2>/dev/null || true
        if ! hold_mark "$mark-$try"; then
            echo "  $what: try $try: no mark of ours on the clipboard within 10 s" >&2
            continue
        fi
        status=1
        "$@"
        if within 2 clipboard_is_not "$mark-$try"; then
            kill "$holder" 2>/dev/null || true
            wait "$holder" 2>/dev/null || true
            echo "  $what: copied at try $try" >&2
            [ -z "${tries_log:-}" ] || echo "$what: $try" >>"$tries_log"
            clipboard && return
            echo "  $what: the copy could not be read" >&2
            return 2
        fi
        echo "  $what: try $try: no copy within 2 s" >&2
    done
    kill "$holder" 2>/dev/null || true
    return "$status"
}

# Whether no window of that title is there in two looks in a row: xdotool
# misses a window now and then while another one changes.
gone() { # <title pattern>
    ! find_window "$1" 0 >/dev/null && ! find_window "$1" 0 >/dev/null
}

# Whether the Wine shot has the layout of the Linux one, both at the given
# whole scale: each control of the layout (window/form1.ui), cut from the
# Linux shot, is laid over the Wine shot at its place and moved by up to 2
# pixels each way, times the scale; it must fit best within 1 pixel of its
# place, times the scale, and look like itself: at most half its pixels unlike
# Linux. Text is drawn by another font rasteriser and the Vista style draws
# its own frames, hence the tolerance on colours. Prints how each fits.
same_layout() { # <Linux shot> <Wine shot> <scale: 1 or 2> <folder for work>
    local work=$4
    [ "$(identify -format %wx%h "$1")" = "$(identify -format %wx%h "$2")" ] || return 1
    convert "$1" -depth 8 "rgb:$work/linux.rgb"
    convert "$2" -depth 8 "rgb:$work/wine.rgb"
    awk '/<widget class=/ { match($0, /name="[^"]+"/); name = substr($0, RSTART + 6, RLENGTH - 7) }
         /<rect>/ { gsub(/<[^>]*>/, " "); print name, $0 }' "$repo_root/window/form1.ui" |
        tail -n +2 >"$work/controls"
    python3 - "$work/linux.rgb" "$work/wine.rgb" "$work/controls" "$3" \
        "$(identify -format %w "$1")" "$(identify -format %h "$1")" <<'PYTHON'
import sys

scale, width, height = (int(a) for a in sys.argv[4:7])
tolerance = 40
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
reach = range(-2 * scale, 2 * scale + 1)
for line in open(sys.argv[3]):
    name, x, y, w, h = line.split()
    x, y, w, h = (int(v) * scale for v in (x, y, w, h))
    fits = {(dx, dy): unlike(x, y, w, h, dx, dy)
            for dx in reach for dy in reach
            if 0 <= x + dx and x + dx + w <= width and 0 <= y + dy and y + dy + h <= height}
    best = min(fits.values())
    near = min(count for (dx, dy), count in fits.items()
               if abs(dx) <= scale and abs(dy) <= scale)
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
}
