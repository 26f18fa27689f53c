#!/usr/bin/env bash
# Regenerates every picture in this folder from the three hand-written SVGs:
#
#   background.svg -> background.jpg (640x480), background@2x.jpg (1280x960)
#   pencil.svg     -> pencil.gif (83x18), pencil@2x.gif (166x36)
#   icon.svg       -> icon.ico (32x32, 16-colour palette),
#                     icons/hicolor/<N>x<N>/apps/velmora.png, scalable copy,
#                     icon-windows.ico (16, 32, 48, 256 for velmora.exe)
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
# from icon.svg plus a few in-between shades; the 16th slot is transparency.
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

# Writes a classic 4-bit ICO: 16-entry palette, 4 bpp image, 1 bpp mask.
"$PYTHON" - "$work/icon32.rgba" icon.ico <<'EOF'
import struct, sys

size = 32
src, dst = sys.argv[1], sys.argv[2]
data = open(src, "rb").read()
if len(data) != size * size * 4:
    sys.exit("icon: unexpected raw size %d" % len(data))

pixels = [data[i:i + 4] for i in range(0, len(data), 4)]
palette = []
indices = []
mask = []
for p in pixels:
    r, g, b, a = p
    if a < 128:
        indices.append(0)
        mask.append(1)
        continue
    colour = (r, g, b)
    if colour not in palette:
        palette.append(colour)
    indices.append(palette.index(colour))
    mask.append(0)
if len(palette) > 16:
    sys.exit("icon: %d colours, at most 16 allowed" % len(palette))
while len(palette) < 16:
    palette.append((0, 0, 0))

xor = bytearray()
and_mask = bytearray()
for y in reversed(range(size)):          # bitmaps are stored bottom-up
    row = indices[y * size:(y + 1) * size]
    for x in range(0, size, 2):
        xor.append((row[x] << 4) | row[x + 1])
    bits = mask[y * size:(y + 1) * size]
    for x in range(0, size, 8):
        byte = 0
        for b in bits[x:x + 8]:
            byte = (byte << 1) | b
        and_mask.append(byte)

header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0,
                     len(xor) + len(and_mask), 0, 0, 16, 0)
pal = b"".join(struct.pack("BBBB", b, g, r, 0) for (r, g, b) in palette)
image = header + pal + bytes(xor) + bytes(and_mask)
icondir = struct.pack("<HHH", 0, 1, 1)
entry = struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), 6 + 16)
with open(dst, "wb") as f:
    f.write(icondir + entry + image)
EOF

for n in 16 22 24 32 48 64 128 256; do
    mkdir -p "icons/hicolor/${n}x${n}/apps"
    "$RSVG" -w "$n" -h "$n" icon.svg -o "$work/icon$n.png"
    "$CONVERT" "$work/icon$n.png" -strip "PNG32:icons/hicolor/${n}x${n}/apps/velmora.png"
done
mkdir -p icons/hicolor/scalable/apps
cp icon.svg icons/hicolor/scalable/apps/velmora.svg

# --- Windows icon ------------------------------------------------------------
# velmora.exe's icon: the 32x32 of record as it is, beside the 16, 48 and 256
# pixel icons of the hicolor set, kept as PNG inside the ICO as Windows allows.
"$PYTHON" - icon.ico icon-windows.ico \
    icons/hicolor/16x16/apps/velmora.png icons/hicolor/48x48/apps/velmora.png \
    icons/hicolor/256x256/apps/velmora.png <<'EOF'
import struct, sys

record, dst, pngs = sys.argv[1], sys.argv[2], sys.argv[3:]
ico = open(record, "rb").read()
entry = ico[6:22]
width, height, colours, _, planes, bpp, length, offset = struct.unpack("<BBBBHHII", entry)
images = [((width, height, colours, planes, bpp), ico[offset:offset + length])]
for png in pngs:
    data = open(png, "rb").read()
    w, h = struct.unpack(">II", data[16:24])
    images.append(((w % 256, h % 256, 0, 1, 32), data))
images.sort(key=lambda image: image[0][0] or 256)

out = struct.pack("<HHH", 0, 1, len(images))
offset = 6 + 16 * len(images)
for (w, h, colours, planes, bpp), data in images:
    out += struct.pack("<BBBBHHII", w, h, colours, 0, planes, bpp, len(data), offset)
    offset += len(data)
with open(dst, "wb") as f:
    f.write(out + b"".join(data for _, data in images))
EOF

# --- check -------------------------------------------------------------------
"$IDENTIFY" -format '%f %wx%h %[type] %b\n' \
    background.jpg background@2x.jpg pencil.gif pencil@2x.gif icon.ico icon-windows.ico \
    icons/hicolor/*/apps/velmora.png
