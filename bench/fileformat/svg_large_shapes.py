#!/usr/bin/env python3
"""Writes an SVG of many shapes about as large as its canvas.

Usage: svg_large_shapes.py KIND COUNT OUT.svg
  KIND rects: COUNT stroked rectangles of 196 x 196 on 200 x 200 pixels,
       at offsets and in colours that vary (no fill).
  KIND outlines: COUNT identical stroked outlines of 198 x 98 (an ellipse)
       on 200 x 100 pixels, the same element again and again.
  KIND filled: COUNT rectangles of 196 x 196 on 200 x 200 pixels with a
       faint fill and a stroke.
"""
import sys


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    kind, count, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    lines = []
    if kind in ("rects", "filled"):
        lines.append('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">')
        for i in range(count):
            x = 1 + (i % 3) * 0.5
            y = 1 + (i // 3 % 3) * 0.5
            colour = "#%02x%02x%02x" % (i * 37 % 256, i * 91 % 256, i * 13 % 256)
            fill = 'fill="%s" fill-opacity="0.02"' % colour if kind == "filled" else 'fill="none"'
            lines.append('<rect x="%g" y="%g" width="196" height="196" %s stroke="%s"/>' % (x, y, fill, colour))
    elif kind == "outlines":
        lines.append('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">')
        element = '<ellipse cx="100" cy="50" rx="99" ry="49" fill="none" stroke="#036"/>'
        lines.extend([element] * count)
    else:
        sys.exit(__doc__)
    lines.append("</svg>")
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
