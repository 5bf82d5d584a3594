#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""Turns the program's PNG pictures into a C++ source of pixel tables, premultiplied
ARGB32 as std::uint32_t, that defines ArtPicture's pictures: the program draws them as
they stand and decodes no PNG when it runs.

    make-art-pixels.py OUT.cpp FIRST.png... -- LATER.png...

Each picture NAME.png comes with its twin of twice the resolution, NAME@2x.png, and
defines ArtPicture::NAME. The tables lie in the order of the arguments, so that the
pictures that are drawn together lie together: those before "--" (the first frame's) in
one array, those after it (drawn later, or only on a screen of double resolution) in
another, which the compiled program keeps apart from the rest of its data.

It reads the PNGs that the artwork uses: greyscale, RGB, palette, greyscale with alpha
and RGBA, 8 bits a sample (palette and greyscale also 1, 2 or 4), with or without tRNS,
not interlaced; it refuses any other with a message that says why.
"""

import re
import struct
import sys
import zlib
from pathlib import Path

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
GREY, RGB, PALETTE, GREY_ALPHA, RGBA = 0, 2, 3, 4, 6
CHANNELS = {GREY: 1, RGB: 3, PALETTE: 1, GREY_ALPHA: 2, RGBA: 4}
BIT_DEPTHS = {GREY: (1, 2, 4, 8), RGB: (8,), PALETTE: (1, 2, 4, 8), GREY_ALPHA: (8,),
              RGBA: (8,)}
TWIN_SUFFIX = "@2x"
VALUES_PER_LINE = 8


class PngError(Exception):
    pass


class Png:
    """One decoded picture: its size and its pixels as (red, green, blue, alpha)."""

    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels


def read_chunks(data):
    if data[:8] != PNG_SIGNATURE:
        raise PngError("not a PNG picture")
    position = 8
    while position < len(data):
        if position + 12 > len(data):
            raise PngError("cut short inside a chunk")
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        (crc,) = struct.unpack(">I", data[position + 8 + length:position + 12 + length])
        if len(body) != length or zlib.crc32(kind + body) != crc:
            raise PngError(f"chunk {kind!r} is damaged")
        yield kind, body
        position += 12 + length
        if kind == b"IEND":
            return
    raise PngError("no IEND chunk")


def paeth(left, up, up_left):
    estimate = left + up - up_left
    to_left, to_up, to_up_left = abs(estimate - left), abs(estimate - up), abs(estimate - up_left)
    if to_left <= to_up and to_left <= to_up_left:
        return left
    return up if to_up <= to_up_left else up_left


def unfilter(raw, height, stride, step):
    """The scanlines without their filters; step is the bytes of one pixel, at least 1."""
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        row = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(step, stride):
                row[i] = (row[i] + row[i - step]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                row[i] = (row[i] + previous[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = row[i - step] if i >= step else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                left = row[i - step] if i >= step else 0
                up_left = previous[i - step] if i >= step else 0
                row[i] = (row[i] + paeth(left, previous[i], up_left)) & 0xFF
        elif kind != 0:
            raise PngError(f"row {y} has filter type {kind}, which PNG does not define")
        rows.append(row)
        previous = row
    return rows


def samples(row, width, channels, depth):
    count = width * channels
    if depth == 8:
        return list(row[:count])
    per_byte = 8 // depth
    mask = (1 << depth) - 1
    return [(row[i // per_byte] >> (8 - depth * (i % per_byte + 1))) & mask
            for i in range(count)]


def decode(data):
    chunks = list(read_chunks(data))
    if not chunks or chunks[0][0] != b"IHDR" or len(chunks[0][1]) != 13:
        raise PngError("does not begin with its header chunk")
    width, height, depth, colour, compression, filtering, interlace = struct.unpack(
        ">IIBBBBB", chunks[0][1])
    if colour not in CHANNELS:
        raise PngError(f"colour type {colour} is not one PNG defines")
    if depth not in BIT_DEPTHS[colour]:
        raise PngError(f"{depth} bits a sample in colour type {colour} is not read here")
    if compression != 0 or filtering != 0:
        raise PngError("uses a compression or filter method that PNG does not define")
    if interlace != 0:
        raise PngError("is interlaced, which is not read here: save it without interlacing")
    palette, transparency, compressed = None, None, b""
    for kind, body in chunks[1:]:
        if kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            transparency = body
        elif kind == b"IDAT":
            compressed += body
        elif kind != b"IEND" and not kind[0] & 0x20:
            raise PngError(f"has a critical chunk {kind.decode('latin-1')} not read here")
    channels = CHANNELS[colour]
    stride = (width * channels * depth + 7) // 8
    step = max(1, channels * depth // 8)
    try:
        raw = zlib.decompress(compressed)
    except zlib.error as error:
        raise PngError(f"its image data do not inflate: {error}") from error
    if len(raw) != height * (stride + 1):
        raise PngError("its image data are not the size its header says")
    rows = unfilter(raw, height, stride, step)
    to_pixel = pixel_reader(colour, depth, palette, transparency)
    pixels = []
    for row in rows:
        values = samples(row, width, channels, depth)
        pixels += [to_pixel(values[i:i + channels]) for i in range(0, len(values), channels)]
    return Png(width, height, pixels)


def pixel_reader(colour, depth, palette, transparency):
    """How one pixel's samples become (red, green, blue, alpha), 8 bits each."""
    scale = 255 // ((1 << depth) - 1)
    if colour == PALETTE:
        if palette is None:
            raise PngError("has no palette")
        alphas = list(transparency or b"") + [255] * (len(palette) - len(transparency or b""))

        def from_palette(values):
            if values[0] >= len(palette):
                raise PngError(f"refers to colour {values[0]} beyond its palette")
            return palette[values[0]] + (alphas[values[0]],)
        return from_palette
    if colour == GREY:
        clear = struct.unpack(">H", transparency[:2])[0] if transparency else None
        return lambda values: (values[0] * scale,) * 3 + (0 if values[0] == clear else 255,)
    if colour == RGB:
        clear = struct.unpack(">HHH", transparency[:6]) if transparency else None
        return lambda values: tuple(values) + (0 if tuple(values) == clear else 255,)
    if colour == GREY_ALPHA:
        return lambda values: (values[0],) * 3 + (values[1],)
    return tuple


def premultiplied(channel, alpha):
    # The rounding of Qt's own qPremultiply(), so that a table holds what Qt would make
    # of the PNG.
    product = channel * alpha
    return (product + (product >> 8) + 0x80) >> 8


def argb32(pixel):
    red, green, blue, alpha = pixel
    return (alpha << 24 | premultiplied(red, alpha) << 16 | premultiplied(green, alpha) << 8
            | premultiplied(blue, alpha))


def read_png(path):
    try:
        return decode(path.read_bytes())
    except PngError as error:
        sys.exit(f"{path}: {error}")
    except OSError as error:
        sys.exit(f"{path}: {error.strerror}")


def picture_name(path):
    stem = path.stem
    is_twin = stem.endswith(TWIN_SUFFIX)
    name = stem[:-len(TWIN_SUFFIX)] if is_twin else stem
    if not re.fullmatch(r"[a-z][a-z0-9_]*", name):
        sys.exit(f"{path}: {name} is not a name for a C++ picture")
    return name, is_twin


# The arrays of the two groups of pictures: the first frame's, and those drawn later.
ARRAYS = ("firstFramePixels", "laterPixels")


def table_lines(paths, array, tables):
    lines = []
    offset = 0
    for path in paths:
        name, is_twin = picture_name(path)
        if (name, is_twin) in tables:
            sys.exit(f"{path}: given twice")
        png = read_png(path)
        tables[(name, is_twin)] = (png.width, png.height, f"{array} + {offset}")
        lines.append(f"    // {path.name}, {png.width}x{png.height}")
        values = [f"0x{argb32(pixel):08x}," for pixel in png.pixels]
        lines += ["    " + " ".join(values[i:i + VALUES_PER_LINE])
                  for i in range(0, len(values), VALUES_PER_LINE)]
        offset += len(png.pixels)
    return lines


def array_lines(array, lines, attribute=""):
    if not lines:
        return []
    return [f"{attribute}constexpr std::uint32_t {array}[] = {{", *lines, "};"]


def generate(first, later):
    tables = {}
    first_lines = table_lines(first, ARRAYS[0], tables)
    later_lines = table_lines(later, ARRAYS[1], tables)
    names = sorted({name for name, _ in tables})
    for name in names:
        for is_twin in (False, True):
            if (name, is_twin) not in tables:
                missing = name + (TWIN_SUFFIX if is_twin else "") + ".png"
                sys.exit(f"{name}: {missing} is not among the pictures given")
    definitions = []
    for name in names:
        pair = ", ".join("{%d, %d, %s}" % tables[(name, is_twin)]
                         for is_twin in (False, True))
        definitions.append(f"const ArtPicture ArtPicture::{name}({pair});")
    return "\n".join([
        "// SPDX-FileCopyrightText: 2026 The Velkaro developers",
        "// SPDX-License-Identifier: MIT",
        "// Made by make-art-pixels.py from " + ", ".join(path.name for path in first + later)
        + ": edit the pictures, not this file.",
        '#include "widgets/ArtPicture.h"',
        "",
        "#include <cstdint>",
        "",
        "// The pictures drawn later lie apart, in the section of large read-only data that the",
        "// linker places after all other sections: the system reads a file ahead and behind",
        "// each page that a program touches, and beside the first frame's pictures these were",
        "// read, and kept in memory, with them.",
        "#if defined(__ELF__) && defined(__x86_64__)",
        '#define VELKARO_APART [[gnu::section(".lrodata.velkaro_art")]]',
        "#else",
        "#define VELKARO_APART",
        "#endif",
        "",
        "namespace velkaro {",
        "",
        "namespace {",
        *array_lines(ARRAYS[0], first_lines),
        *array_lines(ARRAYS[1], later_lines, "VELKARO_APART "),
        "} // namespace",
        "",
        *definitions,
        "",
        "} // namespace velkaro",
        "",
    ])


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out = Path(sys.argv[1])
    names = sys.argv[2:]
    split = names.index("--") if "--" in names else len(names)
    source = generate([Path(name) for name in names[:split]],
                      [Path(name) for name in names[split + 1:]])
    temporary = out.with_name(out.name + ".new")
    temporary.write_text(source, encoding="utf-8")
    temporary.replace(out)


if __name__ == "__main__":
    main()
