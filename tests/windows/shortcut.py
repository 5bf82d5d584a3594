#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""What a Windows shortcut (.lnk) starts: prints its target's path, its working folder and
its icon's path, one a line (empty where the shortcut names none).

    shortcut.py FILE.lnk
"""
import struct
import sys

HAS_TARGET_ID_LIST = 0x1
HAS_LINK_INFO = 0x2
HAS_NAME = 0x4
HAS_RELATIVE_PATH = 0x8
HAS_WORKING_DIR = 0x10
HAS_ARGUMENTS = 0x20
HAS_ICON_LOCATION = 0x40
IS_UNICODE = 0x80
SHELL_LINK_CLSID = bytes.fromhex("0114020000000000c000000000000046")


def _ansi(data, start):
    return data[start:data.index(b"\0", start)].decode("cp1252")


def read(data):
    if data[:4] != struct.pack("<I", 0x4C) or data[4:20] != SHELL_LINK_CLSID:
        raise ValueError("not a shell link")
    (flags,) = struct.unpack_from("<I", data, 20)
    at = 0x4C
    if flags & HAS_TARGET_ID_LIST:
        (size,) = struct.unpack_from("<H", data, at)
        at += 2 + size
    target = ""
    if flags & HAS_LINK_INFO:
        size, _, info_flags, _, base = struct.unpack_from("<IIIII", data, at)
        if info_flags & 1:  # a path on a local volume
            target = _ansi(data, at + base)
        at += size
    strings = {}
    for flag in (HAS_NAME, HAS_RELATIVE_PATH, HAS_WORKING_DIR, HAS_ARGUMENTS, HAS_ICON_LOCATION):
        if flags & flag:
            (count,) = struct.unpack_from("<H", data, at)
            at += 2
            # Some writers count a string's terminating NUL.
            if flags & IS_UNICODE:
                strings[flag] = data[at:at + 2 * count].decode("utf-16-le").rstrip("\0")
                at += 2 * count
            else:
                strings[flag] = data[at:at + count].decode("cp1252").rstrip("\0")
                at += count
    return target, strings.get(HAS_WORKING_DIR, ""), strings.get(HAS_ICON_LOCATION, "")


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as file:
        print("\n".join(read(file.read())))
