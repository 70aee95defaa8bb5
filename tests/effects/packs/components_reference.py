#!/usr/bin/env python3
"""Reference labelling for the opening detection: OpenCV's 8-connected
components of the pixels below 255, keeping those that hold a value <= 160.
Prints one line per component: count left top right bottom (half-open),
sorted.

Usage: components_reference.py MASK.pgm
"""
import sys

import cv2
import numpy as np

mask = cv2.imread(sys.argv[1], cv2.IMREAD_UNCHANGED)
below = (mask < 255).astype(np.uint8)
n, labels, stats, _ = cv2.connectedComponentsWithStats(below, connectivity=8)
rows = []
for k in range(1, n):
    if mask[labels == k].min() > 160:
        continue
    x, y, w, h, count = stats[k]
    rows.append((int(count), int(x), int(y), int(x + w), int(y + h)))
for r in sorted(rows):
    print(*r)
