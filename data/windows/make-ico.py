#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""Packs PNG pictures into one Windows icon file, each kept as PNG (Windows Vista and
later read such entries), for the icon resource of the Windows executable.

    make-ico.py OUT.ico PICTURE.png...
"""

import struct
import sys
from pathlib import Path

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# The directory gives a side in one byte, where 0 stands for 256: no larger side fits.
LARGEST_SIDE = 256


def png_size(data: bytes, name: str) -> tuple[int, int]:
    if data[:8] != PNG_SIGNATURE or data[12:16] != b"IHDR":
        sys.exit(f"{name}: not a PNG picture")
    return struct.unpack(">II", data[16:24])


def main() -> None:
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out = Path(sys.argv[1])
    pictures = []
    for name in sys.argv[2:]:
        data = Path(name).read_bytes()
        width, height = png_size(data, name)
        if width > LARGEST_SIDE or height > LARGEST_SIDE:
            sys.exit(f"{name}: {width}x{height} is larger than an icon entry may be")
        pictures.append((width, height, data))
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    directory = b""
    for width, height, data in pictures:
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32,
                                 len(data), offset)
        offset += len(data)
    out.write_bytes(header + directory + b"".join(data for _, _, data in pictures))


if __name__ == "__main__":
    main()
