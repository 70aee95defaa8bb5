#!/usr/bin/env python3
"""Draws the 22 frames of the print panel's busy animation (Print_00000.png to
Print_00021.png, 48 x 48, RGBA): a sheet that slides out of a printer while
a ring of dots turns. Run from this folder; the frames are committed."""
import math
from PIL import Image, ImageDraw

FRAMES, SIZE, SCALE = 22, 48, 4


def frame(i):
    s = SIZE * SCALE
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    # Printer body and paper tray.
    d.rounded_rectangle([6 * SCALE, 20 * SCALE, 42 * SCALE, 36 * SCALE], radius=4 * SCALE,
                        fill=(70, 76, 92, 230))
    d.rectangle([12 * SCALE, 14 * SCALE, 36 * SCALE, 20 * SCALE], fill=(120, 126, 140, 230))
    # The sheet comes out a little further each frame.
    out = (i % FRAMES) / (FRAMES - 1)
    top = 30 * SCALE
    bottom = top + int((4 + 12 * out) * SCALE)
    d.rectangle([14 * SCALE, top, 34 * SCALE, bottom], fill=(250, 250, 250, 255),
                outline=(160, 160, 160, 255), width=SCALE // 2)
    # A turning ring of eight dots over the printer.
    for k in range(8):
        a = 2 * math.pi * (k / 8.0 + i / FRAMES)
        cx, cy = 24 * SCALE + 7 * SCALE * math.cos(a), 9 * SCALE + 5 * SCALE * math.sin(a)
        shade = 60 + int(180 * ((k + 1) / 8.0))
        r = 1.4 * SCALE
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(40, 110, 200, shade))
    return img.resize((SIZE, SIZE), Image.LANCZOS)


for i in range(FRAMES):
    frame(i).save("Print/Print_%05d.png" % i)
