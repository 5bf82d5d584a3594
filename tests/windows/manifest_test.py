#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""The application manifests that Windows reads before a program of the release runs,
taken from the programs' resources as Windows finds them: velkaro.exe, from the zip, runs
as the player who starts it, declares Windows 10 and 11, is aware of each monitor's scale
and keeps the ANSI code page; the setup program runs without elevation.

    manifest_test.py RELEASE.zip SETUP.exe
"""
import struct
import sys
import xml.etree.ElementTree as ElementTree
import zipfile

RT_MANIFEST = 24
# The manifest that Windows reads when it creates the process.
CREATEPROCESS_MANIFEST_RESOURCE_ID = 1
WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"

ASM_V1 = "urn:schemas-microsoft-com:asm.v1"
ASM_V3 = "urn:schemas-microsoft-com:asm.v3"
COMPATIBILITY = "urn:schemas-microsoft-com:compatibility.v1"
SETTINGS_2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
SETTINGS_2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"
SETTINGS_2019 = "http://schemas.microsoft.com/SMI/2019/WindowsSettings"


class NotAProgram(Exception):
    pass


def _sections(image, pe):
    count, optional_size = struct.unpack_from("<H12xH", image, pe + 6)
    table = pe + 24 + optional_size
    for index in range(count):
        _, size, address, raw_size, raw = struct.unpack_from("<8sIIII", image, table + 40 * index)
        yield address, max(size, raw_size), raw


def _resource_directory(image):
    if image[:2] != b"MZ":
        raise NotAProgram("no MZ header")
    (pe,) = struct.unpack_from("<I", image, 0x3C)
    if image[pe:pe + 4] != b"PE\0\0":
        raise NotAProgram("no PE header")
    optional = pe + 24
    (magic,) = struct.unpack_from("<H", image, optional)
    directories = optional + {0x10B: 96, 0x20B: 112}[magic]
    address, size = struct.unpack_from("<II", image, directories + 8 * 2)
    if size == 0:
        return None, None
    sections = list(_sections(image, pe))

    def offset(rva):
        for start, length, raw in sections:
            if start <= rva < start + length:
                return raw + rva - start
        raise NotAProgram(f"address {rva:#x} lies in no section")

    return offset(address), offset


def _entries(image, directory):
    named, numbered = struct.unpack_from("<12xHH", image, directory)
    for index in range(named + numbered):
        yield struct.unpack_from("<II", image, directory + 16 + 8 * index)


def manifest_of(image):
    """The text of resource 1 of type RT_MANIFEST, or None."""
    root, offset = _resource_directory(image)
    if root is None:
        return None
    # Three levels: the type, the resource's number, its language (any).
    entry = root
    for wanted in (RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID, None):
        targets = [target for name, target in _entries(image, entry) if wanted in (None, name)]
        if not targets:
            return None
        entry = root + (targets[0] & 0x7FFFFFFF)
    rva, size = struct.unpack_from("<II", image, entry)
    start = offset(rva)
    return image[start:start + size].decode("utf-8")


def failures_of_game(manifest):
    root = ElementTree.fromstring(manifest)
    found = {
        "the execution level": [
            (e.get("level"), e.get("uiAccess"))
            for e in root.iter(f"{{{ASM_V3}}}requestedExecutionLevel")],
        "the systems": [
            e.get("Id") for e in root.iter(f"{{{COMPATIBILITY}}}supportedOS")],
        "the DPI awareness": [e.text for e in root.iter(f"{{{SETTINGS_2016}}}dpiAwareness")],
        "the DPI awareness before Windows 10 1607": [
            e.text for e in root.iter(f"{{{SETTINGS_2005}}}dpiAware")],
        "the code page": [e.text for e in root.iter(f"{{{SETTINGS_2019}}}activeCodePage")],
    }
    expected = {
        "the execution level": [("asInvoker", "false")],
        "the systems": [WINDOWS_10_AND_11],
        "the DPI awareness": ["PerMonitorV2"],
        "the DPI awareness before Windows 10 1607": ["true/pm"],
        "the code page": [],
    }
    return [f"velkaro.exe: {what} is {found[what]}, expected {expected[what]}"
            for what in expected if found[what] != expected[what]]


def failures_of_setup(manifest):
    root = ElementTree.fromstring(manifest)
    levels = [e.get("level") for e in root.iter(f"{{{ASM_V3}}}requestedExecutionLevel")]
    if levels != ["asInvoker"]:
        return [f"the setup program asks for {levels}, expected ['asInvoker']: no elevation"]
    return []


def main(zip_path, setup_path):
    with zipfile.ZipFile(zip_path) as release:
        games = [name for name in release.namelist() if name.endswith("/velkaro.exe")]
        if len(games) != 1:
            return [f"the zip holds {games}, expected one velkaro.exe"]
        game = release.read(games[0])
    with open(setup_path, "rb") as file:
        setup = file.read()
    failures = []
    for name, image, check in (("velkaro.exe", game, failures_of_game),
                               ("the setup program", setup, failures_of_setup)):
        manifest = manifest_of(image)
        if manifest is None:
            failures.append(f"{name} has no application manifest")
        else:
            failures.extend(check(manifest))
    return failures


if __name__ == "__main__":
    failures = main(sys.argv[1], sys.argv[2])
    for failure in failures:
        print(failure, file=sys.stderr)
    sys.exit(1 if failures else 0)
