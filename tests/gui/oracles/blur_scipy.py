#!/usr/bin/env python3
# widgetprobe blur against two renditions computed here: the recursive
# filter in double precision (every sample within one level) and scipy's
# gaussian_filter1d away from the borders (within three levels), for several
# sizes, odd widths and sigmas. Arguments: the widgetprobe path, a work folder.
import math
import subprocess
import sys

import numpy as np
from scipy.ndimage import gaussian_filter1d

probe, work = sys.argv[1], sys.argv[2]
failures = []


def write_pgm(path, a):
    h, w = a.shape
    with open(path, "wb") as f:
        f.write(b"P5\n%d %d\n255\n" % (w, h))
        f.write(a.astype(np.uint8).tobytes())


def read_pgm(path):
    data = open(path, "rb").read()
    parts = data.split(b"\n", 3)
    w, h = map(int, parts[1].split())
    return np.frombuffer(parts[3][: w * h], np.uint8).reshape(h, w)


def coefficients(s):
    E = (1.1442707 * s**3 + 0.0130625 * s**2 - 0.750091 * s + 0.254673) / s**4
    F = (1.2397166 * s**3 - 0.0001644 * s**2 - 0.636358 * s - 0.0536068) / s**4
    G = (1.364287 * s**3 + 0.0088755 * s**2 - 0.325534 * s + 0.301621) / s**4
    h, u, c = math.exp(E), math.exp(F), math.cos(G)
    b3 = 1 / (h * h * u)
    b1 = (2 * h * c * u + h * h) * b3
    b2 = -(2 * h * c + u) * b3
    return b1, b2, b3, 1 - b1 - b2 - b3


def recursive_line(x, s):
    b1, b2, b3, B = coefficients(s)
    n = len(x)
    y = np.zeros(n)
    for k in range(n):
        y[k] = B * x[k] + (b1 * y[k - 1] if k >= 1 else 0) + (b2 * y[k - 2] if k >= 2 else 0) + (
            b3 * y[k - 3] if k >= 3 else 0)
    z = np.zeros(n)
    for k in range(n - 1, -1, -1):
        z[k] = B * y[k] + (b1 * z[k + 1] if k + 1 < n else 0) + (b2 * z[k + 2] if k + 2 < n else 0) + (
            b3 * z[k + 3] if k + 3 < n else 0)
    return np.clip(np.trunc(z), 0, 255)


rng = np.random.default_rng(4242)
for (w, h, sigma) in [(61, 47, 4.0), (96, 64, 2.5), (33, 80, 8.0)]:
    img = np.zeros((h, w))
    for _ in range(5):
        x0, y0 = rng.integers(0, w), rng.integers(0, h)
        img[y0:y0 + rng.integers(3, h), x0:x0 + rng.integers(3, w)] = rng.integers(30, 256)
    img = np.clip(img + rng.integers(0, 20, size=(h, w)), 0, 255).astype(np.uint8)
    src, dst = f"{work}/in_{w}x{h}.pgm", f"{work}/out_{w}x{h}.pgm"
    write_pgm(src, img)
    r = subprocess.run([probe, "blur", src, repr(sigma), dst], capture_output=True)
    if r.returncode != 0:
        failures.append(f"{w}x{h}: widgetprobe failed: {r.stderr.decode()}")
        continue
    got = read_pgm(dst).astype(int)

    rec = np.array([recursive_line(row, sigma) for row in img.astype(float)])
    rec = np.array([recursive_line(col, sigma) for col in rec.T]).T
    worst = np.abs(got - rec).max()
    if worst > 1:
        failures.append(f"{w}x{h} sigma {sigma}: {worst} levels from the recursion in double")

    ref = gaussian_filter1d(img.astype(float), sigma, axis=1, mode="constant", truncate=6.0)
    ref = gaussian_filter1d(ref, sigma, axis=0, mode="constant", truncate=6.0)
    b = int(math.ceil(3 * sigma))
    if h > 2 * b and w > 2 * b:
        worst = np.abs(got[b:-b, b:-b] - ref[b:-b, b:-b]).max()
        if worst > 3.5:
            failures.append(f"{w}x{h} sigma {sigma}: {worst:.2f} levels from scipy's Gaussian inside")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
