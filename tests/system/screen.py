#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""What a player sees of the game on an X server, read off the screen, one answer a line.

  screen.py windows TITLE       the viewable windows with this exact title, popups too, as
                                "ID WIDTH HEIGHT X Y" (X and Y on the screen)
  screen.py window TITLE        the first of them that is no popup menu, as "ID"
  screen.py main [SCALE]        the game's main window (at this many screen pixels to its
                                own, 1 unless told), as "ID"
  screen.py box                 a message box of the game (titled like the main window but
                                of another size), as "ID"
  screen.py menus               the game's open popup menus, as "X Y WIDTH HEIGHT"
  screen.py origin ID           the window's top-left corner on the screen, as "X Y"
  screen.py cell ID COLUMN ROW  the screen point at the middle of a cell, as "X Y"
  screen.py layout ID           where this reads the window's parts on the screen, as the
                                game tells a screen reader (atspi_view.py extents): one line
                                a cell, "cell ROW COLUMN X Y WIDTH HEIGHT" (counting from 1),
                                then "title X Y WIDTH HEIGHT"
  screen.py pixel X Y           the colour of a screen pixel, as "R,G,B"
  screen.py board ID            what the board shows, cell by cell: nine rows of nine,
                                separated by "|"; "." an empty cell, "p" a player's digit,
                                "g" a given one, "e" the open cell editor, "?" anything else
  screen.py sum ID X Y W H      a fingerprint of the pixels of a region of the window
  screen.py header-sum ID       the same of the title in the header
  screen.py ink ID SCALE COLUMN how much a cell of the top row is inked inside its focus
                                rectangle, in screen pixels, at this many screen pixels to
                                the window's own
  screen.py header-text ID      the title in the header, read by OCR
  screen.py box-text ID         the text of a message box, read by OCR

Columns and rows count from 0. Exits with status 1 when there is no such window (yet).
"""
import collections
import hashlib
import re
import subprocess
import sys

TITLE = "Velkaro"
MAIN_SIZE = (251, 285)
# Where the main window draws its parts, in the window's own pixels. The screen-reader test
# holds them against the rectangles that the game gives its cells and its title.
BOARD_ORIGIN = (9, 42)
CELL = 26  # a cell and the line after it
HEADER_TITLE_BOX = (65, 10, 177, 16)  # x, y, width, height
# The outer pixels of a cell, where the focus rectangle goes, say nothing of its content.
CELL_INSIDE = range(2, 23)

EMPTY = (255, 251, 240)
GIVEN = (0, 0, 0)
PLAYERS = (128, 0, 0)
EDITOR = (255, 255, 255)
# How many pixels of a colour make a cell what it shows, checked in this order.
CELL_LOOKS = (("e", EDITOR, 101), ("g", GIVEN, 5), ("p", PLAYERS, 5))


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, check=False).stdout


def window_facts(window_id):
    facts = run("xwininfo", "-id", str(window_id))
    corner = [int(re.search(rf"Absolute upper-left {axis}:\s*(-?\d+)", facts).group(1))
              for axis in "XY"] if "Absolute upper-left X" in facts else None
    return {
        "viewable": "Map State: IsViewable" in facts,
        "popup": "Override Redirect State: yes" in facts,
        "corner": corner,
    }


def windows_titled(title):
    """The viewable windows with this exact title: (id, width, height, x, y, popup)."""
    found = []
    tree_line = re.compile(r"^\s*(0x[0-9a-f]+) (.*)$")
    for line in run("xwininfo", "-root", "-tree").splitlines():
        match = tree_line.match(line)
        if not match or not match.group(2).startswith(f'"{title}":'):
            continue
        fields = line.split()
        width, height = (int(part) for part in fields[-2].split("+")[0].split("x"))
        window_id = int(match.group(1), 16)
        facts = window_facts(window_id)
        if facts["viewable"] and facts["corner"]:
            found.append((window_id, width, height, *facts["corner"], facts["popup"]))
    return found


def first(windows, wanted):
    for window in windows:
        if wanted(window):
            print(window[0])
            return 0
    return 1


def origin(window_id):
    corner = window_facts(window_id)["corner"]
    if corner is None:
        sys.exit(1)
    return corner


class Picture:
    """The pixels of a window as ImageMagick's import takes them, eight-bit RGB."""

    def __init__(self, ppm):
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
        if header is None:
            sys.exit(1)
        self.ppm = ppm
        self.width, self.height = int(header.group(1)), int(header.group(2))
        self.pixels = ppm[header.end():]

    def pixel(self, x, y):
        start = (y * self.width + x) * 3
        return tuple(self.pixels[start:start + 3])

    def region(self, x, y, width, height):
        """The pixels of a rectangle, row by row, as (r, g, b)."""
        for row in range(y, y + height):
            start = (row * self.width + x) * 3
            line = self.pixels[start:start + width * 3]
            yield from zip(line[0::3], line[1::3], line[2::3])

    def region_bytes(self, x, y, width, height):
        return b"".join(self.pixels[(row * self.width + x) * 3:(row * self.width + x + width) * 3]
                        for row in range(y, y + height))


def grab(window_id):
    shot = subprocess.run(["import", "-window", str(window_id), "-depth", "8", "ppm:-"],
                          capture_output=True, check=False).stdout
    return Picture(shot)


def cell_looks(pixels):
    counts = collections.Counter(pixels)
    for symbol, colour, least in CELL_LOOKS:
        if counts.get(colour, 0) >= least:
            return symbol
    known = {EMPTY, GIVEN, PLAYERS, EDITOR}
    return "." if all(colour in known for colour in counts) else "?"


def board_looks(image):
    left, top = BOARD_ORIGIN
    rows = []
    for row in range(9):
        cells = ""
        for column in range(9):
            inside = image.region(left + column * CELL + CELL_INSIDE.start,
                                  top + row * CELL + CELL_INSIDE.start,
                                  len(CELL_INSIDE), len(CELL_INSIDE))
            cells += cell_looks(inside)
        rows.append(cells)
    return "|".join(rows)


def cell_ink(image, scale, column):
    """Black and maroon both have no green, so the green channel tells how much of a cell
    either covers on the cream ground."""
    size = (CELL - 1) * scale - 4
    x = (BOARD_ORIGIN[0] + CELL * column) * scale + 2
    y = BOARD_ORIGIN[1] * scale + 2
    return sum((EMPTY[1] - green) / EMPTY[1] for _, green, _ in image.region(x, y, size, size))


def region_sum(image, x, y, width, height):
    return hashlib.md5(image.region_bytes(x, y, width, height)).hexdigest()


def ocr(image, *prepare, page_mode=()):
    """Reads the text of a picture with tesseract, after ImageMagick's convert has made it
    large and grey (the settings the reading was tuned with)."""
    large = subprocess.run(["convert", "ppm:-", *prepare, "png:-"], input=image.ppm,
                           capture_output=True, check=False).stdout
    text = subprocess.run(["tesseract", "-", "-", *page_mode], input=large,
                          capture_output=True, check=False).stdout.decode(errors="replace")
    return " ".join(text.split())


def header_text(image):
    x, y, width, height = HEADER_TITLE_BOX
    # Only the black of the bold title is kept: the header picture behind it misleads the reader.
    return ocr(image, "-crop", f"{width}x{height}+{x}+{y}", "+repage",
               "-fuzz", "50%", "-fill", "white", "+opaque", "black",
               "-bordercolor", "white", "-border", "10", "-resize", "400%", "-colorspace", "Gray",
               page_mode=("--psm", "7"))


def box_text(image):
    return ocr(image, "-resize", "400%", "-colorspace", "Gray", "-threshold", "50%")


def main(what, *arguments):
    if what == "windows":
        for window in windows_titled(arguments[0]):
            print(*window[:5])
        return 0
    if what == "window":
        return first(windows_titled(arguments[0]), lambda window: not window[5])
    if what == "main":
        scale = int(arguments[0]) if arguments else 1
        size = (MAIN_SIZE[0] * scale, MAIN_SIZE[1] * scale)
        return first(windows_titled(TITLE), lambda window: not window[5] and window[1:3] == size)
    if what == "box":
        return first(windows_titled(TITLE),
                     lambda window: not window[5] and window[1:3] != MAIN_SIZE)
    if what == "menus":
        for window_id, width, height, x, y, popup in windows_titled(TITLE):
            if popup:
                print(x, y, width, height)
        return 0
    if what == "origin":
        print(*origin(arguments[0]))
        return 0
    if what == "cell":
        x, y = origin(arguments[0])
        column, row = int(arguments[1]), int(arguments[2])
        print(x + BOARD_ORIGIN[0] + CELL * column + CELL // 2 - 1,
              y + BOARD_ORIGIN[1] + CELL * row + CELL // 2 - 1)
        return 0
    if what == "layout":
        x, y = origin(arguments[0])
        for row in range(9):
            for column in range(9):
                print("cell", row + 1, column + 1, x + BOARD_ORIGIN[0] + CELL * column,
                      y + BOARD_ORIGIN[1] + CELL * row, CELL - 1, CELL - 1)
        print("title", x + HEADER_TITLE_BOX[0], y + HEADER_TITLE_BOX[1], *HEADER_TITLE_BOX[2:])
        return 0
    if what == "pixel":
        print(",".join(str(part) for part in grab("root").pixel(
            int(arguments[0]), int(arguments[1]))))
        return 0
    if what == "board":
        print(board_looks(grab(arguments[0])))
        return 0
    if what == "sum":
        print(region_sum(grab(arguments[0]), *(int(part) for part in arguments[1:5])))
        return 0
    if what == "header-sum":
        print(region_sum(grab(arguments[0]), *HEADER_TITLE_BOX))
        return 0
    if what == "ink":
        print(f"{cell_ink(grab(arguments[0]), int(arguments[1]), int(arguments[2])):.1f}")
        return 0
    if what == "header-text":
        print(header_text(grab(arguments[0])))
        return 0
    if what == "box-text":
        print(box_text(grab(arguments[0])))
        return 0
    print("unknown question:", what, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
