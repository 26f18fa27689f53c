#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the screenshots shown in the README from the program's release build:
# docs/screenshot.png at the normal scale and docs/screenshot@2x.png at
# QT_SCALE_FACTOR=2, each cropped to the window, taken once the window shows
# known pixels of its paint. It runs on a private X server (Xvfb) on a free
# display, or on SCREENSHOT_DISPLAY (e.g. :41) if set.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${build_packages[@]}" xvfb xdotool imagemagick
build_preset release
program=$(built_in release window/velmora)

work=$(mktemp -d)
xvfb_pid=
running=
trap '[ -z "$running" ] || kill "$running" 2>/dev/null; stop_xvfb "$work"' EXIT

# Room for the window at twice its size.
start_xvfb "$work" 1600x1200x24 "${SCREENSHOT_DISPLAY:-}"

# Known pixels of the painted window, at scale 1, each filled by its
# control's own colour (window/form1.ui) clear of frames and text: the title
# caption's band at both ends, the red input fields, the yellow results, the
# band over the index and its green field. Before the window is painted, none
# of them needs to be there.
known_pixels=(
    "title caption, left end:24,2:80FFFF"
    "title caption, right end:624,30:80FFFF"
    "weight field:84,124:FF0000"
    "height field:364,124:FF0000"
    "sex selector:563,123:FF0000"
    "Broca's result:364,252:FFFF80"
    "Lorenz's result:364,356:FFFF80"
    "index caption:154,402:80FFFF"
    "index result:300,444:80FF80"
)

# The known pixels that the picture, taken at the scale, lacks, one a line.
missing_pixels() { # <picture> <scale>
    local pixel name place colour x y
    for pixel in "${known_pixels[@]}"; do
        IFS=: read -r name place colour <<<"$pixel"
        x=$((${place%,*} * $2)) y=$((${place#*,} * $2))
        [ "$(convert "$1" -format "%[hex:p{$x,$y}]" info: 2>/dev/null)" = "$colour" ] ||
            echo "$name #$colour at ($x, $y)"
    done
}

# Whether a picture of the window, taken at the scale to $work/shot.png, has
# every known pixel; sets missing to what it lacks.
shows_painted() { # <window> <scale>
    missing='a picture of the window'
    import -window "$1" "$work/shot.png" 2>/dev/null || return 1
    missing=$(missing_pixels "$work/shot.png" "$2")
    [ -z "$missing" ]
}

# shoot <scale factor> <output> <expected width>x<height>
shoot() {
    QT_SCALE_FACTOR=$1 "$program" 2>"$work/velmora.log" &
    running=$!
    local window missing
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Il tuo velmora')
    # Qt shows a paint all at once, so the first picture with every known
    # pixel is of the painted window.
    local deadline=$((SECONDS + 20))
    until shows_painted "$window" "$1"; do
        [ "$SECONDS" -lt "$deadline" ] || {
            echo "screenshot: at scale $1 the window never showed within 20 s:" >&2
            echo "$missing" | sed 's/^/  /' >&2
            exit 1
        }
        sleep 0.2
    done
    kill "$running"
    wait "$running" || true
    running=
    convert "$work/shot.png" -strip -define png:exclude-chunks=date,time "$2"
    local size
    size=$(identify -format '%wx%h' "$2")
    [ "$size" = "$3" ] || { echo "screenshot: $2 is $size, not $3" >&2; exit 1; }
    echo "$2: $size"
}

mkdir -p "$repo_root/docs"
shoot 1 "$repo_root/docs/screenshot.png" 637x479
shoot 2 "$repo_root/docs/screenshot@2x.png" 1274x958
