#!/usr/bin/env python3
"""Loose comparison of our developed picture with LibRaw's dcraw_emu (-w -4 -T:
camera white balance, linear 16-bit sRGB). Prints figures, decides nothing:
the demosaic and the tone curve differ by design.

Both pictures are taken to linear light (ours: sRGB decoding then the inverse
of the ACR3 curve per channel, an approximation since the curve is applied in
ProPhoto), averaged per 64 x 64 block, and our exposure is scaled so that the
mean green matches. Reported: the median and 95th percentile of the per-block
chromaticity differences |r/g - r'/g'| and |b/g - b'/g'| and the luminance
ratio spread.

usage: compare_dcraw.py IMGPROBE FILE.raw
"""
import os
import subprocess
import sys
import tempfile

import cv2
import numpy as np


def pam(path):
    d = open(path, 'rb').read()
    i = d.index(b'ENDHDR\n') + 7
    kv = dict(l.split(' ', 1) for l in d[:i].decode().split('\n') if ' ' in l)
    w, h, dep, mx = int(kv['WIDTH']), int(kv['HEIGHT']), int(kv['DEPTH']), int(kv['MAXVAL'])
    a = np.frombuffer(d[i:], dtype='>u2' if mx > 255 else 'u1').reshape(h, w, dep)
    return a[..., :3].astype(np.float64) / mx


def blocks(a, n=64):
    h, w = a.shape[0] // n * n, a.shape[1] // n * n
    return a[:h, :w].reshape(h // n, n, w // n, n, 3).mean(axis=(1, 3)).reshape(-1, 3)


def main():
    probe, raw = sys.argv[1], sys.argv[2]
    tmp = tempfile.mkdtemp()
    ours_path = os.path.join(tmp, 'ours.pam')
    ref_path = os.path.join(tmp, 'ref.tiff')
    subprocess.run([probe, 'decode', raw, ours_path], check=True, capture_output=True)
    subprocess.run(['dcraw_emu', '-w', '-4', '-T', '-Z', ref_path, raw], check=True, capture_output=True)
    ours = pam(ours_path)
    ref = cv2.imread(ref_path, cv2.IMREAD_UNCHANGED)[..., ::-1].astype(np.float64) / 65535.0
    lin = np.where(ours <= 0.04045, ours / 12.92, ((ours + 0.055) / 1.055) ** 2.4)
    # Inverse ACR3 curve, sampled from our own table through imgprobe is not
    # available here: use the published curve's shape via interpolation of
    # its forward samples (F(x) for x = 0..1).
    here = os.path.dirname(os.path.abspath(__file__))
    src = open(os.path.join(here, '../../../fileformat/raw/RawToneCurveData.inc')).read()
    fwd = src[src.index('kAcr3Forward'):src.index('};')]
    f = np.array([int(t) for t in fwd[fwd.index('{') + 1:].replace(',', ' ').split()]) / 100000.0
    x = np.linspace(0, 1, 1025)
    lin = np.interp(lin, f, x)
    if ours.shape != ref.shape:
        print('sizes differ: ours %s, reference %s' % (ours.shape, ref.shape))
        return
    a, b = blocks(lin), blocks(ref)
    keep = (a[:, 1] > 1e-4) & (b[:, 1] > 1e-4)
    a, b = a[keep], b[keep]
    a *= b[:, 1].mean() / a[:, 1].mean()
    rg = np.abs(a[:, 0] / a[:, 1] - b[:, 0] / b[:, 1])
    bg = np.abs(a[:, 2] / a[:, 1] - b[:, 2] / b[:, 1])
    lum = a[:, 1] / b[:, 1]
    # Second figure: the reference taken through our tone path (sRGB to
    # ProPhoto, ACR3 per channel, back to sRGB), compared with our encoded
    # picture after matching exposure in linear light.
    S = np.array([[2.034289, -0.727308, -0.306981], [-0.228925, 1.231717, -0.002792],
                  [-0.008469, -0.153326, 1.161795]])
    k = b[:, 1].mean() / blocks(lin)[keep][:, 1].mean()
    refp = np.clip((ref / k) @ np.linalg.inv(S).T, 0, 1)
    refp = np.interp(refp, x, f) @ S.T
    refp = np.clip(refp, 0, 1)
    enc = np.where(refp <= 0.0031308, refp * 12.92, 1.055 * refp ** (1 / 2.4) - 0.055)
    d = np.abs(blocks(enc)[keep] - blocks(ours)[keep]) * 255
    print('%s: same tone path, block mean difference in 8-bit levels: median %.2f p95 %.2f max %.2f'
          % (os.path.basename(raw), np.median(d), np.percentile(d, 95), d.max()))
    print('%s: %d blocks; |r/g| diff median %.4f p95 %.4f; |b/g| diff median %.4f p95 %.4f; '
          'green ratio p5 %.3f p95 %.3f' % (os.path.basename(raw), len(a), np.median(rg), np.percentile(rg, 95),
                                             np.median(bg), np.percentile(bg, 95), np.percentile(lum, 5),
                                             np.percentile(lum, 95)))


if __name__ == '__main__':
    main()
