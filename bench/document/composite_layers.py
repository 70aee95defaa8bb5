#!/usr/bin/env python3
"""Writes the ten layers of the compose benchmark as uncompressed RGBA TIFF
files (8 or 16-bit), a gray mask for the masked group, and for a program
without groups or layer opacity the same layers with opacity and mask folded
into their alpha ("flat-*.tif").

usage: composite_layers.py OUTDIR [--bits 8|16] [--size WxH]
"""
import argparse
import os
import struct

import numpy as np


def write_tiff(path, pixels):
    """pixels: H x W x C array of uint8 or uint16 (C = 1 or 4)."""
    h, w, c = pixels.shape
    bits = pixels.dtype.itemsize * 8
    data = np.ascontiguousarray(pixels).astype(pixels.dtype.newbyteorder("<"), copy=False).tobytes()
    entries = []
    extra = b""
    header = 8
    n_tags = 11 if c == 4 else 9
    ifd_size = 2 + n_tags * 12 + 4
    extra_at = header + ifd_size
    if c == 4:
        bits_value = extra_at
        extra += struct.pack("<4H", bits, bits, bits, bits)
    data_at = extra_at + len(extra)

    def tag(code, kind, count, value):
        entries.append(struct.pack("<HHI", code, kind, count) + value)

    short = lambda v: struct.pack("<HH", v, 0)
    long_ = lambda v: struct.pack("<I", v)
    tag(256, 4, 1, long_(w))
    tag(257, 4, 1, long_(h))
    tag(258, 3, c, long_(bits_value) if c == 4 else short(bits))
    tag(259, 3, 1, short(1))
    tag(262, 3, 1, short(2 if c == 4 else 1))
    tag(273, 4, 1, long_(data_at))
    tag(277, 3, 1, short(c))
    tag(278, 4, 1, long_(h))
    tag(279, 4, 1, long_(len(data)))
    if c == 4:
        tag(284, 3, 1, short(1))
        tag(338, 3, 1, short(2))  # unassociated alpha
    assert len(entries) == n_tags
    with open(path, "wb") as f:
        f.write(b"II*\0" + struct.pack("<I", header))
        f.write(struct.pack("<H", n_tags) + b"".join(entries) + struct.pack("<I", 0))
        f.write(extra)
        f.write(data)


def content(w, h, variant, bits):
    """The benchmark's pattern: channel id k in (2, 3, 4, 13)."""
    x = np.arange(w, dtype=np.int64)[None, :]
    y = np.arange(h, dtype=np.int64)[:, None]
    out = np.empty((h, w, 4), dtype=np.uint16 if bits == 16 else np.uint8)
    for i, cid in enumerate((2, 3, 4, 13)):
        v = (x * (cid + variant) + y * (3 + variant)) & 0xFF
        if cid == 13:
            v = np.full_like(v, 255) if variant == 0 else 128 + (v >> 1)
        out[:, :, i] = v * 257 if bits == 16 else v
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("outdir")
    ap.add_argument("--bits", type=int, default=8, choices=(8, 16))
    ap.add_argument("--size", default="6000x4000")
    a = ap.parse_args()
    w, h = (int(v) for v in a.size.split("x"))
    os.makedirs(a.outdir, exist_ok=True)
    top = 65535 if a.bits == 16 else 255
    mask = np.zeros((h, w, 1), dtype=np.uint8)
    mask[: h // 2] = 160
    write_tiff(os.path.join(a.outdir, "mask.tif"), mask)
    # Opacity of each layer as a program without groups sees it: the group
    # children carry their group's opacity (0.8) and the second its mask.
    flat_opacity = [1.0] + [0.7] * 7 + [0.9 * 0.8, 0.9 * 0.8]
    for i in range(10):
        px = content(w, h, i, a.bits)
        write_tiff(os.path.join(a.outdir, "layer%d.tif" % i), px)
        alpha = px[:, :, 3].astype(np.float64) * flat_opacity[i]
        if i == 9:
            alpha *= mask[:, :, 0] / 255.0
        px[:, :, 3] = np.clip(np.rint(alpha), 0, top).astype(px.dtype)
        write_tiff(os.path.join(a.outdir, "flat-layer%d.tif" % i), px)


if __name__ == "__main__":
    main()
