#!/usr/bin/env python3
"""Draws the application icon at every size the window icon offers.

The icon is a rounded square with a diagonal warm-to-cool gradient and a
white "V" stroke. It is drawn with plain Python (zlib only, 4x4 supersampling)
so that regenerating it needs nothing beyond the standard library:
    python3 core/resources/make_icons.py
"""
import math
import os
import struct
import zlib

SIZES = (16, 24, 32, 48, 64, 96, 128, 256)
HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "Resources")


def png_bytes(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def sample(u, v):
    """Colour (r, g, b, a) in 0..1 at the unit-square point (u, v)."""
    r = 0.2  # corner radius
    cx = min(max(u, r), 1 - r)
    cy = min(max(v, r), 1 - r)
    if math.hypot(u - cx, v - cy) > r or not (0 <= u <= 1 and 0 <= v <= 1):
        return (0, 0, 0, 0)
    t = (u + v) / 2
    base = (0.95 * (1 - t) + 0.15 * t, 0.55 * (1 - t) + 0.35 * t, 0.20 * (1 - t) + 0.75 * t)
    w = 0.09
    d = min(seg_dist(u, v, 0.25, 0.25, 0.5, 0.78), seg_dist(u, v, 0.5, 0.78, 0.75, 0.25))
    if d < w:
        return (1, 1, 1, 1)
    return base + (1,)


def render(n):
    ss = 4
    rows = []
    for y in range(n):
        row = []
        for x in range(n):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(ss):
                for sx in range(ss):
                    c = sample((x + (sx + 0.5) / ss) / n, (y + (sy + 0.5) / ss) / n)
                    a = c[3]
                    for i in range(3):
                        acc[i] += c[i] * a
                    acc[3] += a
            a = acc[3] / (ss * ss)
            if acc[3] > 0:
                rgb = [acc[i] / acc[3] for i in range(3)]
            else:
                rgb = [0, 0, 0]
            row += [int(round(c * 255)) for c in rgb] + [int(round(a * 255))]
        rows.append(row)
    return rows


if __name__ == "__main__":
    os.makedirs(HERE, exist_ok=True)
    for n in SIZES:
        with open(os.path.join(HERE, "Velmoria_%dx%d.png" % (n, n)), "wb") as f:
            f.write(png_bytes(n, n, render(n)))
