# The histogram picture, pixel for pixel, from numpy: a generated RGB image
# is counted and painted here and by widgetprobe; every pixel must agree.
# usage: histogram_picture.py WIDGETPROBE WORKDIR
import subprocess
import sys

import numpy as np
from PIL import Image

probe, work = sys.argv[1], sys.argv[2]
rng = np.random.default_rng(7)
h0, w0 = 120, 160
img = np.zeros((h0, w0, 3), dtype=np.uint8)
img[:, :, 0] = np.clip(rng.normal(90, 30, (h0, w0)), 0, 255)
img[:, :, 1] = np.clip(rng.normal(140, 45, (h0, w0)), 0, 255)
img[:, :, 2] = rng.integers(0, 256, (h0, w0))
img[:40, :, 2] = 250  # one spike far above the rest: cut at 4 x the mean
src = work + "/histogram_source.png"
Image.fromarray(img, "RGB").save(src)

RGB = [0x00000000, 0xFF2125F6, 0xFF18FF13, 0xFF1AFAF5, 0xFFE22D11, 0xFFEC18DF, 0xFFE3F012, 0xFF5E715E]
SINGLE = {2: RGB[4], 3: RGB[2], 4: RGB[1]}


def resample(bins, n):
    m = len(bins)
    if n == m:
        return list(bins)
    out = [0] * n
    if n > m:
        step = m / n
        p = 0.0
        for i in range(n):
            out[i] += bins[min(int(p), m - 1)]
            p += step
    else:
        s = n / m
        p = 0.0
        for i in range(m):
            a = min(int(p), n - 1)
            p += s
            b = int(p)
            c = bins[i]
            if a == b or b >= n:
                out[a] += c
            else:
                f = (p - b) / s
                out[a] += int((1.0 - f) * c)
                out[b] += int(c * f)
    return out


def display_max(bins):
    nz = [c for c in bins if c]
    if not nz:
        return 0
    return min(max(nz), 4 * (sum(nz) // len(nz)))


def bar(h, v, m):
    v = min(max(v, 0), m)
    return (h * v + m - 1) // m


def argb(c):
    return ((c >> 16) & 255, (c >> 8) & 255, c & 255)


hists = {ch: np.bincount(img[:, :, ch - 2].ravel(), minlength=256).tolist() for ch in (2, 3, 4)}
failures = 0
for channel in (2, 3, 4, 18):
    for (w, h) in ((256, 90), (512, 61), (100, 50)):
        want = np.full((h, w, 3), 255, dtype=np.int64)
        if channel != 18:
            r = resample(hists[channel], w)
            e = display_max(r)
            col = argb(SINGLE[channel])
            for x in range(w):
                bh = bar(h, r[x], e) if e > 0 else 0
                if bh:
                    want[h - bh:, x] = col
        else:
            rs = {c: resample(hists[c], w) for c in (2, 3, 4)}
            d = max(display_max(rs[c]) for c in rs)
            for x in range(w):
                hr, hg, hb = (bar(h, rs[c][x], d) for c in (2, 3, 4))
                for k in range(h):
                    idx = (4 if hr > k else 0) | (2 if hg > k else 0) | (1 if hb > k else 0)
                    if idx:
                        want[h - 1 - k, x] = argb(RGB[idx])
        out = "%s/histogram_%d_%d.png" % (work, channel, w)
        subprocess.run([probe, "histogram", src, str(channel), str(w), str(h), out], check=True)
        got = np.asarray(Image.open(out).convert("RGB")).astype(np.int64)
        bad = np.argwhere(np.any(got != want, axis=2))
        if len(bad):
            failures += 1
            y, x = bad[0]
            print("channel %d %dx%d: %d pixels differ, first at (%d,%d): got %s want %s"
                  % (channel, w, h, len(bad), x, y, got[y, x], want[y, x]))
sys.exit(1 if failures else 0)
