#!/usr/bin/env python3
"""Writes an SVG of many shapes about as large as its canvas.

Usage: svg_large_shapes.py KIND COUNT OUT.svg
  KIND rects: COUNT stroked rectangles of 196 x 196 on 200 x 200 pixels,
       at offsets and in colours that vary (no fill).
  KIND outlines: COUNT identical stroked outlines of 198 x 98 (an ellipse)
       on 200 x 100 pixels, the same element again and again.
  KIND filled: COUNT rectangles of 196 x 196 on 200 x 200 pixels with a
       faint fill and a stroke.
  KIND filledwide: the same with a stroke 2 pixels wide.
  KIND translucent: COUNT translucent filled rectangles, most of them
       larger than half of 2000 x 1500 pixels, strewn over it.
  KIND ellipses: COUNT ellipse outlines 667 pixels wide (and 200 to 600
       high) strewn over 2000 x 1500 pixels, some across its edges.
  KIND faintellipses: the same at stroke-opacity 0.05.
  KIND boxes: COUNT stroked rectangles of 200 to 1900 pixels a side on
       2000 x 2000 pixels (no fill).
  KIND mixed: COUNT circles, rectangles and paths of every size, filled,
       stroked or both, some translucent, on 2000 x 1500 pixels.
  KIND textpath: a text of COUNT characters along a path of COUNT * 10
       segments on 2000 x 1500 pixels.
The files are the same for the same KIND and COUNT.
"""
import random
import sys


def colour(rng):
    return "#%06x" % rng.randrange(0x1000000)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    kind, count, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    rng = random.Random("%s:%d" % (kind, count))
    lines = []
    if kind in ("rects", "filled", "filledwide"):
        lines.append('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">')
        for i in range(count):
            x = 1 + (i % 3) * 0.5
            y = 1 + (i // 3 % 3) * 0.5
            c = "#%02x%02x%02x" % (i * 37 % 256, i * 91 % 256, i * 13 % 256)
            fill = 'fill="%s" fill-opacity="0.02"' % c if kind != "rects" else 'fill="none"'
            if kind == "filledwide":
                fill += ' stroke-width="2"'
            lines.append('<rect x="%g" y="%g" width="196" height="196" %s stroke="%s"/>' % (x, y, fill, c))
    elif kind == "outlines":
        lines.append('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">')
        element = '<ellipse cx="100" cy="50" rx="99" ry="49" fill="none" stroke="#036"/>'
        lines.extend([element] * count)
    elif kind == "translucent":
        lines.append('<svg xmlns="http://www.w3.org/2000/svg" width="2000" height="1500">')
        for _ in range(count):
            w, h = rng.randrange(1000, 2000), rng.randrange(750, 1500)
            x, y = rng.randrange(-50, 2050 - w), rng.randrange(-50, 1550 - h)
            lines.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s" fill-opacity="0.%02d"/>'
                         % (x, y, w, h, colour(rng), rng.randrange(2, 30)))
    elif kind in ("ellipses", "faintellipses"):
        lines.append('<svg xmlns="http://www.w3.org/2000/svg" width="2000" height="1500">')
        for _ in range(count):
            lines.append('<ellipse cx="%.1f" cy="%.1f" rx="333.5" ry="%.1f" fill="none" stroke="%s" '
                         'stroke-width="%.1f"%s/>' % (rng.uniform(100, 1900), rng.uniform(50, 1450),
                                                      rng.uniform(100, 300), colour(rng), rng.uniform(1, 6),
                                                      ' stroke-opacity="0.05"' if kind == "faintellipses" else ""))
    elif kind == "boxes":
        lines.append('<svg xmlns="http://www.w3.org/2000/svg" width="2000" height="2000">')
        for _ in range(count):
            w, h = rng.randrange(200, 1900), rng.randrange(200, 1900)
            lines.append('<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="%s"/>'
                         % (rng.randrange(0, 2000 - w), rng.randrange(0, 2000 - h), w, h, colour(rng)))
    elif kind == "mixed":
        lines.append('<svg xmlns="http://www.w3.org/2000/svg" width="2000" height="1500">')
        for i in range(count):
            paint = ['fill="%s"' % colour(rng), 'fill="none" stroke="%s" stroke-width="%.1f"' % (colour(rng), rng.uniform(0.5, 8)),
                     'fill="%s" fill-opacity="0.%02d" stroke="%s"' % (colour(rng), rng.randrange(5, 95), colour(rng))][i % 3]
            size = rng.choice((4, 30, 200, 900))
            x, y = rng.uniform(-50, 2050), rng.uniform(-50, 1550)
            if i % 3 == 0:
                lines.append('<circle cx="%.1f" cy="%.1f" r="%.1f" %s/>' % (x, y, rng.uniform(1, size), paint))
            elif i % 3 == 1:
                lines.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" %s/>'
                             % (x - size, y - size, rng.uniform(1, 2 * size), rng.uniform(1, 2 * size), paint))
            else:
                points = " ".join("L%.1f %.1f" % (x + rng.uniform(-size, size), y + rng.uniform(-size, size))
                                  for _ in range(rng.randrange(2, 6)))
                lines.append('<path d="M%.1f %.1f %s Z" %s/>' % (x, y, points, paint))
    elif kind == "textpath":
        lines.append('<svg xmlns="http://www.w3.org/2000/svg" '
                     'xmlns:xlink="http://www.w3.org/1999/xlink" width="2000" height="1500">')
        segments = count * 10
        d = ["M10 750"]
        for s in range(1, segments + 1):
            d.append("L%.2f %.2f" % (10 + 1980.0 * s / segments, 750 + 600 * ((s * 7919) % 1000 - 500) / 500.0 / 40))
        lines.append('<defs><path id="p" d="%s"/></defs>' % " ".join(d))
        text = "".join(chr(ord("a") + i % 26) for i in range(count))
        lines.append('<text font-family="sans-serif" font-size="12"><textPath xlink:href="#p">%s</textPath></text>'
                     % text)
    else:
        sys.exit(__doc__)
    lines.append("</svg>")
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
