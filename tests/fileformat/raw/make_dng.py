#!/usr/bin/env python3
"""Writes the small DNG files of the RAW tests: a valid colour-filter mosaic
(the fuzz seed) and damaged variants (kept regressions). Everything here is
generated; no camera file is copied.

usage: make_dng.py SEED_DIR REGRESSION_DIR
"""
import math
import os
import struct
import sys


def ifd_entry(tag, typ, values):
    fmt = {1: 'B', 3: 'H', 4: 'I', 5: 'II', 10: 'ii', 2: 's'}[typ]
    if typ == 2:
        data = values.encode() + b'\0'
        count = len(data)
    elif typ in (5, 10):
        data = b''.join(struct.pack('<' + fmt, *v) for v in values)
        count = len(values)
    else:
        data = struct.pack('<%d%s' % (len(values), fmt), *values)
        count = len(values)
    return tag, typ, count, data


def dng(width, height, pixels, orientation=1, white=4095, bits=16, strip_offset=None, dims=None,
        cfa=(0, 1, 1, 2), icc=None, default_scale=None, repeat=None):
    """A little-endian DNG with one uncompressed strip of 16-bit samples."""
    w, h = dims if dims else (width, height)
    # pixels: a list of samples, or their little-endian bytes already packed
    body = pixels if isinstance(pixels, bytes) else struct.pack('<%dH' % len(pixels), *pixels)
    matrix = [(32405, 10000), (-15371, 10000), (-4985, 10000), (-9693, 10000), (18760, 10000),
              (416, 10000), (556, 10000), (-2040, 10000), (10572, 10000)]
    entries = [
        ifd_entry(254, 4, [0]),
        ifd_entry(256, 4, [w]),
        ifd_entry(257, 4, [h]),
        ifd_entry(258, 3, [bits]),
        ifd_entry(259, 3, [1]),
        ifd_entry(262, 3, [32803]),
        ifd_entry(271, 2, 'Synthetic'),
        ifd_entry(272, 2, 'Test Mosaic'),
        ifd_entry(273, 4, [0]),  # patched below
        ifd_entry(274, 3, [orientation]),
        ifd_entry(277, 3, [1]),
        ifd_entry(278, 4, [h]),
        ifd_entry(279, 4, [len(body)]),
        ifd_entry(284, 3, [1]),
        ifd_entry(33421, 3, repeat if isinstance(repeat, list) else ([6, 6] if len(cfa) == 36 else [2, 2])),
        ifd_entry(33422, 1, list(cfa)),
        ifd_entry(50706, 1, [1, 4, 0, 0]),
        ifd_entry(50708, 2, 'Synthetic Test Mosaic'),
        ifd_entry(50714, 3, [256]),
        ifd_entry(50717, 3, [white]),
        ifd_entry(50721, 10, matrix),
        ifd_entry(50728, 5, [(1, 2), (1, 1), (7, 10)]),
        ifd_entry(50778, 3, [21]),
    ]
    if repeat == 'none':
        entries = [e for e in entries if e[0] != 33421]
    if icc:
        entries.append(ifd_entry(34675, 1, list(icc)))
    if default_scale:
        entries.append(ifd_entry(50718, 5, list(default_scale)))
    entries.sort(key=lambda e: e[0])
    ifd_size = 2 + 12 * len(entries) + 4
    extra_at = 8 + ifd_size
    extra = b''
    placed = []
    for tag, typ, count, data in entries:
        if len(data) > 4:
            placed.append((tag, typ, count, struct.pack('<I', extra_at + len(extra))))
            extra += data + (b'\0' if len(data) % 2 else b'')
        else:
            placed.append((tag, typ, count, data.ljust(4, b'\0')))
    data_at = extra_at + len(extra)
    out = b'II*\0' + struct.pack('<I', 8) + struct.pack('<H', len(placed))
    for tag, typ, count, val in placed:
        if tag == 273:
            val = struct.pack('<I', strip_offset if strip_offset is not None else data_at)
        out += struct.pack('<HHI', tag, typ, count) + val
    out += struct.pack('<I', 0) + extra + body
    return out


def preview_dng(compression=1, bits=8, samples=3, preview=(16, 12), width=48, height=32):
    """A little-endian DNG whose first directory is an uncompressed preview
    (NewSubfileType 1) with the colour-filter mosaic of 16-bit samples in
    its SubIFD, as cameras write them."""
    pw, ph = preview
    raw = struct.pack('<%dH' % (width * height), *mosaic(width, height))
    shade = [(x * 255 // max(1, pw - 1) + y * 8) & 255 for y in range(ph) for x in range(pw) for _ in range(samples)]
    prev = bytes(shade) if bits == 8 else struct.pack('<%dH' % len(shade), *[v * 257 for v in shade])
    if bits not in (8, 16):
        prev = bytes(pw * ph * samples * bits // 8)
    matrix = [(32405, 10000), (-15371, 10000), (-4985, 10000), (-9693, 10000), (18760, 10000),
              (416, 10000), (556, 10000), (-2040, 10000), (10572, 10000)]
    first = [ifd_entry(254, 4, [1]), ifd_entry(256, 4, [pw]), ifd_entry(257, 4, [ph]),
             ifd_entry(258, 3, [bits] * samples), ifd_entry(259, 3, [compression]),
             ifd_entry(262, 3, [2 if samples == 3 else 1]), ifd_entry(271, 2, 'Synthetic'),
             ifd_entry(272, 2, 'Test Mosaic'), ifd_entry(273, 4, [0]), ifd_entry(277, 3, [samples]),
             ifd_entry(278, 4, [ph]), ifd_entry(279, 4, [len(prev)]), ifd_entry(330, 4, [0]),
             ifd_entry(50706, 1, [1, 4, 0, 0]), ifd_entry(50708, 2, 'Synthetic Test Mosaic'),
             ifd_entry(50721, 10, matrix), ifd_entry(50728, 5, [(1, 2), (1, 1), (7, 10)]),
             ifd_entry(50778, 3, [21])]
    sub = [ifd_entry(254, 4, [0]), ifd_entry(256, 4, [width]), ifd_entry(257, 4, [height]),
           ifd_entry(258, 3, [16]), ifd_entry(259, 3, [1]), ifd_entry(262, 3, [32803]), ifd_entry(273, 4, [0]),
           ifd_entry(277, 3, [1]), ifd_entry(278, 4, [height]), ifd_entry(279, 4, [len(raw)]),
           ifd_entry(33421, 3, [2, 2]), ifd_entry(33422, 1, [0, 1, 1, 2]), ifd_entry(50717, 3, [4095])]

    def lay(entries, at):
        entries = sorted(entries, key=lambda e: e[0])
        size = 2 + 12 * len(entries) + 4
        extra = b''
        placed = []
        for tag, typ, count, data in entries:
            if len(data) > 4:
                placed.append([tag, typ, count, struct.pack('<I', at + size + len(extra))])
                extra += data + (b'\0' if len(data) % 2 else b'')
            else:
                placed.append([tag, typ, count, data.ljust(4, b'\0')])
        return placed, extra, size + len(extra)

    def emit(placed, extra):
        out = struct.pack('<H', len(placed))
        for tag, typ, count, val in placed:
            out += struct.pack('<HHI', tag, typ, count) + val
        return out + struct.pack('<I', 0) + extra

    p0, x0, s0 = lay(first, 8)
    p1, x1, s1 = lay(sub, 8 + s0)
    for e in p0:
        if e[0] == 273:
            e[3] = struct.pack('<I', 8 + s0 + s1)
        if e[0] == 330:
            e[3] = struct.pack('<I', 8 + s0)
    for e in p1:
        if e[0] == 273:
            e[3] = struct.pack('<I', 8 + s0 + s1 + len(prev))
    return b'II*\0' + struct.pack('<I', 8) + emit(p0, x0) + emit(p1, x1) + prev + raw


def camera_profile():
    """A small ICC-shaped block standing for a camera's embedded profile
    (header with the 'acsp' signature and a 'desc' text); the loader must not
    attach it to the developed sRGB plane."""
    text = b'Camera embedded profile\0'
    desc = b'desc' + b'\0' * 4 + struct.pack('>I', len(text)) + text + b'\0' * 12 + b'\0' * 67
    size = 128 + 4 + 12 + len(desc)
    head = struct.pack('>I', size) + b'\0' * 4 + struct.pack('>I', 0x02100000) + b'mntrRGB XYZ ' + b'\0' * 12
    head += b'acsp' + b'\0' * (128 - len(head) - 4)
    return head + struct.pack('>I', 1) + b'desc' + struct.pack('>II', 144, len(desc)) + desc


def mosaic(width, height):
    px = []
    for y in range(height):
        for x in range(width):
            c = (y % 2) * 2 + (x % 2)  # R G / G B
            v = 0.5 + 0.35 * math.sin(x / 5.0 + c) * math.cos(y / 7.0)
            px.append(256 + int(v * 3000))
    return px


def main():
    seeds, regressions = sys.argv[1], sys.argv[2]
    os.makedirs(seeds, exist_ok=True)
    os.makedirs(regressions, exist_ok=True)
    w, h = 48, 32
    px = mosaic(w, h)
    xtrans = tuple(int(c) for c in '110112112110201021110112112110021201')
    files = {
        os.path.join(seeds, 'mosaic-rggb.dng'): dng(w, h, px),
        os.path.join(seeds, 'mosaic-rotated.dng'): dng(w, h, px, orientation=6),
        os.path.join(seeds, 'mosaic-gbrg.dng'): dng(w, h, px, cfa=(1, 2, 0, 1)),
        # Damaged variants: each must end in a clear error.
        os.path.join(regressions, 'strip-past-end.dng'): dng(w, h, px, strip_offset=1 << 30),
        os.path.join(regressions, 'huge-dimensions.dng'): dng(w, h, px, dims=(200000, 200000)),
        os.path.join(regressions, 'zero-width.dng'): dng(w, h, px, dims=(0, h)),
        os.path.join(regressions, 'truncated-data.dng'): dng(w, h, px)[:-1500],
        os.path.join(seeds, 'no-white-level.dng'): dng(w, h, px, white=0),
        os.path.join(seeds, 'embedded-profile.dng'): dng(w, h, px, icc=camera_profile()),
        # Pixels half as wide as high: the development doubles the height.
        os.path.join(seeds, 'tall-pixels.dng'): dng(w, h, px, default_scale=[(1, 1), (2, 1)]),
        # A 6 x 6 X-Trans cell.
        os.path.join(seeds, 'xtrans.dng'): dng(w, h, px, cfa=xtrans),
        # A 6 x 6 cell's 36 values with a 2 x 2 repeat pattern, and without
        # any: LibRaw's parser crashed on both while identifying the file.
        os.path.join(regressions, 'cfa-36-values-in-2x2-repeat.dng'): dng(w, h, px, cfa=xtrans, repeat=[2, 2]),
        os.path.join(regressions, 'cfa-pattern-without-repeat.dng'): dng(w, h, px, cfa=xtrans, repeat='none'),
        # A preview in the first directory and the mosaic in its SubIFD: the
        # thumbnail road. Damaged: the preview's compression turned into 0,
        # and a 16-bit preview larger than the mosaic; LibRaw's thumbnail
        # code writes past its buffers on both.
        os.path.join(seeds, 'preview-and-mosaic.dng'): preview_dng(),
        os.path.join(regressions, 'preview-compression-zero.dng'): preview_dng(compression=0, bits=12),
        os.path.join(regressions, 'preview-larger-than-mosaic.dng'): preview_dng(bits=16, preview=(96, 64)),
    }
    for path, data in files.items():
        with open(path, 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
