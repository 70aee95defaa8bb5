# Draws the pointer pictures of the view tools (our own drawings). Run with
# the system Python (Pillow) from this folder; the results are committed.
import math

from PIL import Image, ImageDraw

OUT = "cursors/"
BLACK, WHITE, CLEAR = (0, 0, 0, 255), (255, 255, 255, 255), (0, 0, 0, 0)


def canvas(w, h=None):
    img = Image.new("RGBA", (w, h or w), CLEAR)
    return img, ImageDraw.Draw(img)


def outlined_lines(d, segs, width=1):
    for a, b in segs:
        d.line([a, b], fill=WHITE, width=width + 2)
    for a, b in segs:
        d.line([a, b], fill=BLACK, width=width)


def arrow_head(cx, cy, dx, dy, n=3):
    px, py = -dy, dx
    return [((cx, cy), (cx - dx * n + px * n, cy - dy * n + py * n)), ((cx, cy), (cx - dx * n - px * n, cy - dy * n - py * n))]


# Four-way move arrows, 16 x 16, hot spot (1, 1) at the small arrow tip.
img, d = canvas(16)
segs = [((8, 2), (8, 14)), ((2, 8), (14, 8))]
for cx, cy, dx, dy in [(8, 2, 0, -1), (8, 14, 0, 1), (2, 8, -1, 0), (14, 8, 1, 0)]:
    segs += arrow_head(cx, cy, dx, dy, 2)
segs += [((1, 1), (5, 1)), ((1, 1), (1, 5))]
outlined_lines(d, segs)
img.save(OUT + "move_select_16x16.png")


def dropper(size, sign=None):
    img, d = canvas(size)
    s = size / 16.0
    body = [((2 * s, 15 * s), (9 * s, 8 * s))]
    outlined_lines(d, body, max(1, int(2 * s)))
    d.ellipse([9 * s, 3 * s, 14 * s, 8 * s], fill=BLACK, outline=WHITE)
    d.line([(8 * s, 5 * s), (12 * s, 9 * s)], fill=WHITE, width=max(1, int(s)))
    if sign:
        cx, cy, r = 12 * s, 13 * s, 2 * s
        segs = [((cx - r, cy), (cx + r, cy))]
        if sign == "+":
            segs.append(((cx, cy - r), (cx, cy + r)))
        outlined_lines(d, segs, max(1, int(s * 0.75)))
    return img


dropper(16).save(OUT + "EyeDrop.png")
dropper(32, "+").save(OUT + "EyeDropAdd_32x32.png")
dropper(32, "-").save(OUT + "EyeDropSub_32x32.png")

# The frame around the sampling ring: 125 x 125, thin circles at the ring's
# inner and outer radius and at the split between its halves.
img, d = canvas(125)
for r, col in [(60.5, (40, 40, 40, 255)), (33.5, (40, 40, 40, 255)), (48, (90, 90, 90, 160))]:
    d.ellipse([62 - r, 62 - r, 62 + r, 62 + r], outline=col, width=1)
img.save(OUT + "EyeDrop_frame.png")


def hand(closed):
    img, d = canvas(24)
    d.rounded_rectangle([6, 9, 18, 20], radius=4, fill=WHITE, outline=BLACK)
    if not closed:
        for x in (7, 10, 13, 16):
            d.rounded_rectangle([x - 1, 3, x + 1, 11], radius=1, fill=WHITE, outline=BLACK)
        d.line([(5, 12), (3, 10)], fill=BLACK, width=2)
    else:
        for x in (8, 11, 14):
            d.line([(x, 9), (x, 12)], fill=BLACK)
    return img


hand(False).save(OUT + "HandOpen.png")
hand(True).save(OUT + "HandClose.png")


def magnifier(mark):
    img, d = canvas(24)
    d.line([(10, 10), (20, 20)], fill=BLACK, width=4)
    d.ellipse([1, 1, 11, 11], fill=WHITE, outline=BLACK, width=2)
    if mark in "+-":
        d.line([(4, 6), (8, 6)], fill=BLACK)
    if mark == "+":
        d.line([(6, 4), (6, 8)], fill=BLACK)
    return img


magnifier("+").save(OUT + "ZoomIn.png")
magnifier("-").save(OUT + "ZoomOut.png")
magnifier(" ").save(OUT + "ZoomNone.png")

# Rotation arrow, drawn pointing along +x before the tool turns it.
img, d = canvas(24)
for w, col in [(4, WHITE), (2, BLACK)]:
    d.arc([4, 4, 20, 20], start=200, end=340, fill=col, width=w)
    for a, b in arrow_head(19, 9, 0.5, 1, 3) + arrow_head(5, 9, -0.5, 1, 3):
        d.line([a, b], fill=col, width=w)
img.save(OUT + "svgrotate.png")
