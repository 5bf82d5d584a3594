#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""Draws Velkaro's artwork into src/ui/art/: the sunset header strip behind the
title, the 数独 logo, the About box banner and the window icon (each at 1x and
2x), which the build compiles into the program as tables of pixels, and a 256
pixel launcher icon; besides, the 16, 24, 48, 128 and 512 pixel icons that only
the desktop's icon theme gets, which the program does not carry.

Run it from anywhere with a Python 3 that has Pillow (Debian: python3-pil) on a
system with the Noto CJK fonts (Debian: fonts-noto-cjk):

    python3 tools/art/draw_art.py

It takes no arguments and gives byte-identical files on every run, so the
pictures can be committed next to the script that made them.
"""

import math
import random
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

OUT_DIR = Path(__file__).resolve().parent.parent.parent / "src" / "ui" / "art"
CJK_FONT_DIR = Path("/usr/share/fonts/opentype/noto")
# Face 0 of the Noto CJK collections is the Japanese variant, which is the
# one whose glyph shapes match how 数独 is written in Japan.
JAPANESE_FACE = 0

# Shapes are antialiased by drawing them this much larger and averaging down.
SUPERSAMPLE = 4

# Sky colours from the sun's side to the far side, positions as a fraction of
# the visible width.  The far end stays a light brown so the dark title that
# is painted over the header keeps its contrast.
SKY_STOPS = [
    (0.00, (255, 247, 226)),
    (0.16, (254, 232, 182)),
    (0.38, (249, 203, 132)),
    (0.62, (240, 170, 96)),
    (0.84, (224, 140, 78)),
    (1.00, (196, 116, 68)),
    (1.20, (176, 100, 60)),
]
ZENITH_TINT = (214, 120, 104)
HORIZON_GLOW = (255, 214, 140)
GLARE_COLOUR = (255, 252, 240)
SUN_COLOUR = (255, 251, 236)
SUN_HALO = (255, 236, 176)
CLOUD_LIT = (255, 214, 176)
FAR_HILLS = (136, 76, 62)
# The distant ridge is seen through haze, so it lets some sky through.
FAR_HILLS_OPACITY = 150
TREES = (52, 28, 24)


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    return tuple(lerp(a, b, t) for a, b in zip(c1, c2))


def smoothstep(t):
    t = min(max(t, 0.0), 1.0)
    return t * t * (3.0 - 2.0 * t)


def sky_base(u):
    for (u0, c0), (u1, c1) in zip(SKY_STOPS, SKY_STOPS[1:]):
        if u <= u1:
            return mix(c0, c1, smoothstep((u - u0) / (u1 - u0)))
    return SKY_STOPS[-1][1]


class Scene:
    """One sunset, described in 1x units so every scale draws the same
    picture rather than a resampled copy of a smaller one."""

    def __init__(self, width, height, visible_width, sun, clouds, seed,
                 glare=0.85, sun_disc=0.0):
        self.width = width
        self.height = height
        self.visible_width = visible_width
        self.sun = sun
        self.clouds = clouds
        self.glare = glare
        self.sun_disc = sun_disc
        self.far_hills, self.treeline = self._make_skyline(seed)

    def _make_skyline(self, seed):
        rng = random.Random(seed)
        hills = []
        x = -12.0
        while x < self.width + 12:
            hills.append((x, rng.uniform(12, 24), rng.uniform(1.5, 4.0)))
            x += rng.uniform(9, 18)
        # Stretches of forest alternate with clearings of low scrub, which
        # reads as a landscape rather than as a saw blade.
        trees = []
        x = -4.0
        while x < self.width + 4:
            wood = rng.random() < 0.7
            end = x + (rng.uniform(14, 40) if wood else rng.uniform(5, 16))
            while x < end:
                if not wood:
                    trees.append(("crown", x, rng.uniform(0.6, 1.6),
                                  rng.uniform(1.2, 2.4)))
                    x += rng.uniform(1.5, 3.5)
                elif rng.random() < 0.65:
                    trees.append(("fir", x, rng.uniform(3.0, 6.2),
                                  rng.uniform(1.1, 1.9)))
                    x += rng.uniform(1.2, 2.6)
                else:
                    trees.append(("crown", x, rng.uniform(2.4, 4.4),
                                  rng.uniform(1.8, 2.8)))
                    x += rng.uniform(2.0, 3.6)
        return hills, trees

    def far_hill_height(self, x):
        h = 2.0
        for cx, half, top in self.far_hills:
            d = (x - cx) / half
            if abs(d) < 1.0:
                h = max(h, 2.0 + top * (0.5 + 0.5 * math.cos(math.pi * d)))
        return h

    def tree_height(self, x):
        h = 1.1
        for kind, cx, size, half in self.treeline:
            d = abs(x - cx)
            if d >= half:
                continue
            if kind == "fir":
                h = max(h, 0.9 + size * (1.0 - d / half) ** 1.25)
            else:
                rise = math.sqrt(half * half - d * d)
                h = max(h, 0.9 + max(size - half, 0.0) + rise * min(size / half, 1.0))
        return h

    def sky_colour(self, x, y):
        u = x / self.visible_width
        v = y / self.height
        colour = sky_base(u)
        # Higher up the light thins out and turns rosy.
        colour = mix(colour, ZENITH_TINT, 0.30 * (1.0 - v) ** 2)
        # ...and just above the horizon it is at its most golden.
        colour = mix(colour, HORIZON_GLOW, 0.35 * smoothstep((v - 0.45) / 0.55))
        for cy, x0, x1, thickness, strength in self.clouds:
            across = (y - cy) / thickness
            along = min(smoothstep((x - x0) / 18.0), smoothstep((x1 - x) / 18.0))
            weight = strength * along * math.exp(-across * across)
            colour = mix(colour, CLOUD_LIT, weight)
        sx, sy, radius = self.sun
        dx = (x - sx) / radius
        dy = (y - sy) / (radius * 0.45)
        glare = math.exp(-(dx * dx + dy * dy))
        colour = mix(colour, GLARE_COLOUR, self.glare * glare)
        if self.sun_disc:
            d = math.hypot(x - sx, y - sy)
            halo = math.exp(-((d / (self.sun_disc * 2.6)) ** 2))
            colour = mix(colour, SUN_HALO, 0.55 * halo)
            disc = smoothstep((self.sun_disc + 0.6 - d) / 1.2)
            colour = mix(colour, SUN_COLOUR, disc)
        return colour

    def render(self, scale):
        w, h = self.width * scale, self.height * scale
        image = Image.new("RGB", (w, h))
        pixels = image.load()
        for py in range(h):
            y = (py + 0.5) / scale
            for px in range(w):
                x = (px + 0.5) / scale
                pixels[px, py] = tuple(round(c) for c in self.sky_colour(x, y))
        hills = self._silhouette(scale, self.far_hill_height)
        image.paste(Image.new("RGB", (w, h), FAR_HILLS),
                    mask=hills.point(lambda a: a * FAR_HILLS_OPACITY // 255))
        image.paste(Image.new("RGB", (w, h), TREES),
                    mask=self._silhouette(scale, self.tree_height))
        return image

    def _silhouette(self, scale, height_at):
        fine = scale * SUPERSAMPLE
        w, h = self.width * fine, self.height * fine
        mask = Image.new("L", (w, h), 0)
        points = [(0, h)]
        for px in range(w + 1):
            points.append((px, h - height_at(px / fine) * fine))
        points.append((w, h))
        ImageDraw.Draw(mask).polygon(points, fill=255)
        return mask.reduce(SUPERSAMPLE)


HEADER = Scene(
    width=255, height=31, visible_width=247,
    sun=(18.0, 24.0, 46.0),
    # Kept faint and mostly above the title band so the text stays legible.
    clouds=[(4.0, 70.0, 200.0, 1.4, 0.22), (6.5, 150.0, 260.0, 1.0, 0.16),
            (2.0, 190.0, 270.0, 1.0, 0.14)],
    seed=1729)

BANNER = Scene(
    width=234, height=30, visible_width=234,
    sun=(58.0, 25.0, 34.0), glare=0.45,
    clouds=[(6.0, 10.0, 120.0, 1.3, 0.30), (10.5, 80.0, 210.0, 1.1, 0.26),
            (4.0, 150.0, 250.0, 1.2, 0.22), (15.0, -20.0, 60.0, 0.9, 0.20)],
    seed=4096, sun_disc=5.5)


def draw_kanji(text, size, cell, stroke):
    """Black glyphs on white, each centred in its own cell, so two kanji side
    by side read as a pair and a single one fills its box.

    Noto Sans CJK only comes as Regular and Bold here: Bold clogs the many
    strokes of 数 at icon sizes and Regular looks frail beside the bold
    title, so Regular is thickened by an outline of `stroke` pixels."""
    fine = SUPERSAMPLE * 2
    font = ImageFont.truetype(str(CJK_FONT_DIR / "NotoSansCJK-Regular.ttc"),
                              size * fine, index=JAPANESE_FACE)
    outline = round(stroke * fine)
    cell_w, cell_h = cell[0] * fine, cell[1] * fine
    image = Image.new("L", (cell_w * len(text), cell_h), 255)
    draw = ImageDraw.Draw(image)
    for i, glyph in enumerate(text):
        left, top, right, bottom = draw.textbbox((0, 0), glyph, font=font,
                                                 stroke_width=outline)
        ox = i * cell_w + (cell_w - (right - left)) // 2 - left
        oy = (cell_h - (bottom - top)) // 2 - top
        draw.text((ox, oy), glyph, font=font, fill=0,
                  stroke_width=outline, stroke_fill=0)
    return image.reduce(fine)


def to_sixteen_greys(image):
    levels = [round(i * 255 / 15) for i in range(16)]
    indexed = image.point(lambda v: round(v * 15 / 255)).convert("P")
    indexed.putpalette([c for level in levels for c in (level,) * 3])
    return indexed


def draw_logo(scale):
    """The kanji on a transparent ground: pure white is marked transparent,
    while the grey pixels at the strokes' edges stay as they are."""
    logo = draw_kanji("数独", 19 * scale, (22 * scale, 20 * scale),
                      0.375 * scale)
    logo.info["transparency"] = 255
    return logo


def draw_icon(side):
    return draw_kanji("数", round(side * 29 / 32), (side, side), side * 0.375 / 32)


def main():
    pictures = {
        "header.png": HEADER.render(1),
        "header@2x.png": HEADER.render(2),
        "logo.png": draw_logo(1),
        "logo@2x.png": draw_logo(2),
        "banner.png": BANNER.render(1),
        "banner@2x.png": BANNER.render(2),
        "icon.png": to_sixteen_greys(draw_icon(32)),
        "icon@2x.png": to_sixteen_greys(draw_icon(64)),
    }
    # Menus and panels ask for 16, 24 and 48 pixels most; each size is drawn
    # at its own scale rather than scaled down from a larger one.
    theme_icons = {
        "icon-16.png": draw_icon(16),
        "icon-24.png": draw_icon(24),
        "icon-48.png": draw_icon(48),
        "icon-128.png": draw_icon(128),
        "icon-256.png": draw_icon(256),
        "icon-512.png": draw_icon(512),
    }
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    for name, image in {**pictures, **theme_icons}.items():
        image.save(OUT_DIR / name, optimize=True, **image.info)


if __name__ == "__main__":
    main()
