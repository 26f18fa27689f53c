# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the program's ICO files from raw RGBA pixels (make-pictures.sh).

    writeico.py <32x32 rgba> <icon.ico> <icon-windows.ico> <N:rgba>... <256 png>

icon.ico holds the 32x32 picture of record alone: 16 colours, 4 bits a pixel,
and a 1-bit mask. icon-windows.ico, velmora.exe's icon, holds that same image
beside full-colour ones of the sizes given, 32 bits a pixel with their masks,
and the PNG for 256 pixels, so Windows has a sharp image at every scale.

Windows draws an image with a mask as (screen AND mask) XOR colour: a masked
pixel shows the screen only where its colour is black, so every masked pixel
is written black.
"""

import struct
import sys

BLACK = (0, 0, 0)


def read_rgba(path, size):
    data = open(path, "rb").read()
    if len(data) != size * size * 4:
        sys.exit("writeico: %s: %d bytes, not %dx%d RGBA" % (path, len(data), size, size))
    return [tuple(data[i:i + 4]) for i in range(0, len(data), 4)]


def stride(size, bits):
    # Bitmap rows are padded to whole 32-bit words.
    return (size * bits + 31) // 32 * 4


def pack_row(values, bits, size):
    row = bytearray(stride(size, bits))
    per_byte = 8 // bits
    for x, value in enumerate(values):
        shift = 8 - bits * (x % per_byte + 1)
        row[x // per_byte] |= value << shift
    return bytes(row)


def bitmap(size, bits, colour_rows, masked, palette=()):
    """A DIB as ICO files keep it: header, palette, colours, then the mask,
    rows bottom-up; the header counts both halves in its height."""
    rows = range(size - 1, -1, -1)
    colours = b"".join(colour_rows[y] for y in rows)
    mask = b"".join(pack_row(masked[y * size:(y + 1) * size], 1, size) for y in rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0,
                         len(colours) + len(mask), 0, 0, len(palette), 0)
    table = b"".join(struct.pack("BBBB", b, g, r, 0) for (r, g, b) in palette)
    return header + table + colours + mask


def paletted(pixels, size):
    """4 bits a pixel; the opaque colours in the order they first appear,
    then black, which the masked pixels take."""
    palette = []
    for r, g, b, a in pixels:
        if a >= 128 and (r, g, b) not in palette:
            palette.append((r, g, b))
    if BLACK not in palette:
        palette.append(BLACK)
    if len(palette) > 16:
        sys.exit("writeico: %d colours and black, at most 16 fit" % (len(palette) - 1))
    palette += [BLACK] * (16 - len(palette))
    masked = [int(a < 128) for (_, _, _, a) in pixels]
    indices = [palette.index(BLACK if m else (r, g, b))
               for (r, g, b, _), m in zip(pixels, masked)]
    rows = [pack_row(indices[y * size:(y + 1) * size], 4, size) for y in range(size)]
    return bitmap(size, 4, rows, masked, palette)


def full_colour(pixels, size):
    """32 bits a pixel, blue, green, red, alpha; masked where wholly clear."""
    masked = [int(a == 0) for (_, _, _, a) in pixels]
    opaque = [(0, 0, 0, 0) if m else p for p, m in zip(pixels, masked)]
    rows = [b"".join(struct.pack("BBBB", b, g, r, a) for (r, g, b, a) in
                     opaque[y * size:(y + 1) * size]) for y in range(size)]
    return bitmap(size, 32, rows, masked)


def write_ico(path, images):
    """images: (size, colour count, bits a pixel, data); 256 is stored as 0."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, colours, bits, data in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits,
                           len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(data for *_, data in images))


def main(record_rgba, record_ico, windows_ico, *rest):
    record = (32, 16, 4, paletted(read_rgba(record_rgba, 32), 32))
    write_ico(record_ico, [record])
    images = [record]
    for argument in rest[:-1]:
        size, path = argument.split(":", 1)
        size = int(size)
        images.append((size, 0, 32, full_colour(read_rgba(path, size), size)))
    images.append((256, 0, 32, open(rest[-1], "rb").read()))
    images.sort(key=lambda image: (image[0], image[2]))
    write_ico(windows_ico, images)


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
