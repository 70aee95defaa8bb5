#!/usr/bin/env python3
# Reference colour shift of the stripe effect through Python's colorsys HLS
# conversions, in double precision. Reads lines "r g b k hueDeg satPct lumPct"
# (r, g, b bytes) and prints the shifted bytes, one line each.
import colorsys
import math
import sys

for line in sys.stdin:
    if not line.strip():
        continue
    r, g, b, k, hd, sd, ld = (float(t) for t in line.split())
    h, l, s = colorsys.rgb_to_hls(r / 255.0, g / 255.0, b / 255.0)
    if s != 0.0 or (r != g or g != b):
        h = (h + k * hd / 360.0) % 1.0
        s = min(1.0, max(0.0, s + k * sd / 100.0 * math.sqrt(s)))
    out = list(colorsys.hls_to_rgb(h, l, s))
    v = k * ld / 100.0
    if v < 0:
        out = [c * (1 + 0.6 * v) for c in out]
    elif v > 0:
        out = [min(1.0, max(0.0, c + v * (1 - c) * math.sqrt(c + 0.2))) for c in out]
    print(" ".join(str(int(math.floor(c * 255.0 + 0.5))) for c in out))
