#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Regenerates every picture in this folder from the three hand-written SVGs:
#
#   background.svg -> background.jpg (640x480), background@2x.jpg (1280x960)
#   pencil.svg     -> pencil.gif (83x18), pencil@2x.gif (166x36)
#   icon.svg       -> icon.ico (32x32, 16-colour palette),
#                     icons/hicolor/<N>x<N>/apps/velmora.png, scalable copy,
#                     icon-windows.ico (that 32x32; 16 to 64 in full colour;
#                     256 for velmora.exe)
#
# These files are the pictures of record. The build bakes them, with Qt's own
# readers, into raw pixels and PNG that need no image plugin at run time (see
# CMakeLists.txt); the program never reads a JPEG, GIF or ICO itself.
#
# Needs (Debian package names): librsvg2-bin (rsvg-convert),
# imagemagick (convert, identify), python3. It installs nothing itself.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"

# ImageMagick 6 is called by its full path so that no wrapper of the same
# name earlier in PATH is picked up.
CONVERT=${CONVERT:-/usr/bin/convert}
IDENTIFY=${IDENTIFY:-/usr/bin/identify}
RSVG=${RSVG:-rsvg-convert}
PYTHON=${PYTHON:-python3}

missing=0
for tool in "$CONVERT" "$IDENTIFY" "$RSVG" "$PYTHON"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "make-pictures: '$tool' not found" >&2
        missing=1
    fi
done
if [ "$missing" -ne 0 ]; then
    echo "make-pictures: please install: librsvg2-bin imagemagick python3" >&2
    exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# --- background ----------------------------------------------------------
render_background() { # <width> <height> <output>
    "$RSVG" -w "$1" -h "$2" background.svg -o "$work/background.png"
    "$CONVERT" "$work/background.png" -alpha off -strip \
        -interlace none -sampling-factor 2x2 -quality 85 "$3"
}
render_background 640 480 background.jpg
render_background 1280 960 background@2x.jpg

# --- pencil ----------------------------------------------------------------
# GIF has only on/off transparency: half-covered edge pixels are blended
# with the yellow of the button the pencil sits on, the rest is cut.
render_pencil() { # <width> <height> <output>
    "$RSVG" -w "$1" -h "$2" pencil.svg -o "$work/pencil.png"
    "$CONVERT" "$work/pencil.png" \
        \( -clone 0 -background '#FFFF80' -alpha remove -alpha off \) \
        \( -clone 0 -alpha extract -threshold 35% \) \
        -delete 0 -alpha off -compose CopyOpacity -composite \
        +dither -colors 255 "$3"
}
render_pencil 83 18 pencil.gif
render_pencil 166 36 pencil@2x.gif

# --- icon ------------------------------------------------------------------
# The 32x32 image is mapped, without dithering, onto 15 fixed colours taken
# from icon.svg plus a few in-between shades; the 16th slot is black, the
# colour of the transparent pixels (writeico.py).
"$RSVG" -w 32 -h 32 icon.svg -o "$work/icon32.png"
"$CONVERT" -size 1x1 \
    xc:'#20204C' xc:'#3E3E8E' xc:'#6C6CE4' xc:'#8F8FF0' xc:'#B8B8F6' \
    xc:'#FFFFFF' xc:'#9C9CB8' xc:'#5C5C7C' xc:'#EC3A5C' xc:'#B02848' \
    xc:'#6E0E26' xc:'#FFA3B8' xc:'#E02848' xc:'#F08080' xc:'#7A3068' \
    +append "$work/palette.png"
"$CONVERT" "$work/icon32.png" -channel A -threshold 50% +channel \
    \( -clone 0 -alpha off +dither -remap "$work/palette.png" \) \
    \( -clone 0 -alpha extract \) \
    -delete 0 -alpha off -compose CopyOpacity -composite \
    -depth 8 "rgba:$work/icon32.rgba"

for n in 16 22 24 32 48 64 128 256; do
    mkdir -p "icons/hicolor/${n}x${n}/apps"
    "$RSVG" -w "$n" -h "$n" icon.svg -o "$work/icon$n.png"
    "$CONVERT" "$work/icon$n.png" -strip "PNG32:icons/hicolor/${n}x${n}/apps/velmora.png"
done
mkdir -p icons/hicolor/scalable/apps
cp icon.svg icons/hicolor/scalable/apps/velmora.svg

# --- Windows icon ------------------------------------------------------------
# icon.ico, and velmora.exe's icon: the 32x32 of record beside full-colour
# images for each scale Windows draws at (16, 20, 24, 32, 40, 48, 64: the small
# and large icon at 100, 125, 150 and 200 %) and 256 for Explorer's largest
# views. See writeico.py.
full_colour=()
for n in 16 20 24 32 40 48 64; do
    "$RSVG" -w "$n" -h "$n" icon.svg -o "$work/icon$n.png"
    "$CONVERT" "$work/icon$n.png" -depth 8 "rgba:$work/full$n.rgba"
    full_colour+=("$n:$work/full$n.rgba")
done
"$PYTHON" writeico.py "$work/icon32.rgba" icon.ico icon-windows.ico "${full_colour[@]}" \
    icons/hicolor/256x256/apps/velmora.png

# --- check -------------------------------------------------------------------
"$IDENTIFY" -format '%f %wx%h %[type] %b\n' \
    background.jpg background@2x.jpg pencil.gif pencil@2x.gif icon.ico icon-windows.ico \
    icons/hicolor/*/apps/velmora.png
