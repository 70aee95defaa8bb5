#!/usr/bin/env python3
# Makes the test image and the independent Gaussian reference of the shadow
# blur test: blur_in.pgm (a 96 x 64 picture of shapes and noise) and
# blur_sigma4_ref.pgm (scipy's gaussian_filter1d, sigma 4, rows then
# columns, zero outside the image, rounded). Run with Debian's python3
# (python3-numpy, python3-scipy) from this folder.
import numpy as np
from scipy.ndimage import gaussian_filter1d

def write_pgm(path, a):
    h, w = a.shape
    with open(path, "wb") as f:
        f.write(b"P5\n%d %d\n255\n" % (w, h))
        f.write(a.astype(np.uint8).tobytes())

rng = np.random.default_rng(20261218)
h, w = 64, 96
img = np.zeros((h, w), np.float64)
img[10:40, 12:60] = 96          # a dialog-like block
img[20:56, 50:90] = 200
yy, xx = np.mgrid[0:h, 0:w]
img[(yy - 44) ** 2 + (xx - 24) ** 2 < 100] = 255
img += rng.integers(0, 40, size=(h, w))
img = np.clip(img, 0, 255).astype(np.uint8)
write_pgm("blur_in.pgm", img)

ref = gaussian_filter1d(img.astype(np.float64), 4.0, axis=1, mode="constant", cval=0.0, truncate=6.0)
ref = gaussian_filter1d(ref, 4.0, axis=0, mode="constant", cval=0.0, truncate=6.0)
write_pgm("blur_sigma4_ref.pgm", np.clip(np.rint(ref), 0, 255))
