#!/usr/bin/env bash
# Takes the screenshots shown in the README from the program's release build:
# docs/screenshot.png at the normal scale and docs/screenshot@2x.png at
# QT_SCALE_FACTOR=2, each cropped to the window. It runs on a private X server
# (Xvfb) on a free display, or on SCREENSHOT_DISPLAY (e.g. :41) if set.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${build_packages[@]}" xvfb xdotool imagemagick
build_preset release
program=$(built_in release window/velmora)

work=$(mktemp -d)
xvfb_pid=
trap 'stop_xvfb "$work"' EXIT

# Room for the window at twice its size.
start_xvfb "$work" 1600x1200x24 "${SCREENSHOT_DISPLAY:-}"

# shoot <scale factor> <output> <expected width>x<height>
shoot() {
    QT_SCALE_FACTOR=$1 "$program" 2>"$work/velmora.log" &
    local program=$!
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Il tuo velmora')
    # Painted in full once two pictures in a row agree.
    import -window "$window" "$work/shot.png"
    local deadline=$((SECONDS + 20))
    until import -window "$window" "$work/again.png" &&
        compare -metric AE "$work/shot.png" "$work/again.png" null: 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || { echo "screenshot: the window never settled" >&2; exit 1; }
        mv "$work/again.png" "$work/shot.png"
    done
    kill "$program"
    wait "$program" || true
    convert "$work/shot.png" -strip -define png:exclude-chunks=date,time "$2"
    local size
    size=$(identify -format '%wx%h' "$2")
    [ "$size" = "$3" ] || { echo "screenshot: $2 is $size, not $3" >&2; exit 1; }
    echo "$2: $size"
}

mkdir -p "$repo_root/docs"
shoot 1 "$repo_root/docs/screenshot.png" 637x479
shoot 2 "$repo_root/docs/screenshot@2x.png" 1274x958
