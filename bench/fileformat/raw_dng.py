#!/usr/bin/env python3
"""Writes a 6000 x 4000 12-bit RGGB DNG (one uncompressed strip) made from a
PPM photo: the photo's values taken to linear light, sampled through the
colour filter pattern, with a little sensor noise, black 256, white 4095.

usage: raw_dng.py PHOTO.ppm OUT.dng
"""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', 'tests', 'fileformat', 'raw'))
import make_dng  # noqa: E402


def read_ppm(path):
    with open(path, 'rb') as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b'#':
            pos = data.index(b'\n', pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    w, h, top = int(fields[1]), int(fields[2]), int(fields[3])
    dtype = np.uint8 if top < 256 else np.dtype('>u2')
    return np.frombuffer(data, dtype, w * h * 3, pos).reshape(h, w, 3).astype(np.float64) / top


def main():
    rgb = read_ppm(sys.argv[1])
    h, w, _ = rgb.shape
    linear = np.where(rgb <= 0.04045, rgb / 12.92, ((rgb + 0.055) / 1.055) ** 2.4)
    cfa = np.empty((h, w))
    cfa[0::2, 0::2] = linear[0::2, 0::2, 0]
    cfa[0::2, 1::2] = linear[0::2, 1::2, 1]
    cfa[1::2, 0::2] = linear[1::2, 0::2, 1]
    cfa[1::2, 1::2] = linear[1::2, 1::2, 2]
    rng = np.random.default_rng(45)
    codes = 256 + cfa * 3600 + rng.normal(0, 6, cfa.shape)
    samples = np.clip(np.rint(codes), 0, 4095).astype('<u2')
    with open(sys.argv[2], 'wb') as f:
        f.write(make_dng.dng(w, h, samples.tobytes()))


if __name__ == '__main__':
    main()
