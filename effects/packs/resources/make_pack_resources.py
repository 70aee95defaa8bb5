#!/usr/bin/env python3
"""Generates the frame-pack resources: the custom-pack icon, the pin icon,
the thumbnails of the built-in pack list, and the PNG frames from which the
default pack "FramePack0.zip" is made (imgprobe pack create). Everything is
drawn here from simple shapes; nothing is taken from elsewhere.

Usage: make_pack_resources.py <resources folder> [<frames output folder>]
"""
import base64
import math
import os
import struct
import sys
import zlib

import numpy as np


def png_bytes(rgba, dpm=2835):
    h, w, c = rgba.shape
    color = {1: 0, 3: 2, 4: 6}[c]
    raw = b"".join(b"\x00" + rgba[y].astype(np.uint8).tobytes() for y in range(h))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, color, 0, 0, 0))
            + chunk(b"pHYs", struct.pack(">IIB", dpm, dpm, 1))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def gradient(w, h, c0, c1, angle=0.6):
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    t = (x * math.cos(angle) + y * math.sin(angle))
    t = (t - t.min()) / max(1e-9, t.max() - t.min())
    out = np.zeros((h, w, 3))
    for k in range(3):
        out[..., k] = c0[k] + (c1[k] - c0[k]) * t
    return out


def add_texture(img, seed, amount=18.0):
    rng = np.random.default_rng(seed)
    h, w, _ = img.shape
    small = rng.normal(0, 1, (h // 16 + 2, w // 16 + 2))
    noise = np.kron(small, np.ones((16, 16)))[:h, :w]
    return np.clip(img + amount * noise[..., None], 0, 255)


def rounded_box(w, h, x0, y0, x1, y1, r):
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    cx = np.clip(x, x0 + r, x1 - r)
    cy = np.clip(y, y0 + r, y1 - r)
    d = np.sqrt((x - cx) ** 2 + (y - cy) ** 2)
    return np.clip(r - d + 0.5, 0, 1)


def ellipse(w, h, cx, cy, rx, ry):
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    d = np.sqrt(((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2)
    return np.clip((1 - d) * min(rx, ry) + 0.5, 0, 1)


def frame(w, h, holes, c0, c1, seed):
    """A painted frame: textured gradient, opaque except in the holes."""
    img = add_texture(gradient(w, h, c0, c1), seed)
    opening = np.zeros((h, w))
    for kind, *args in holes:
        shape = rounded_box(w, h, *args) if kind == "box" else ellipse(w, h, *args)
        opening = np.maximum(opening, shape)
    # a darker rim around every opening
    rim = np.clip(opening * 0, 0, 1)
    for kind, *args in holes:
        if kind == "box":
            x0, y0, x1, y1, r = args
            rim = np.maximum(rim, rounded_box(w, h, x0 - 10, y0 - 10, x1 + 10, y1 + 10, r + 10))
        else:
            cx, cy, rx, ry = args
            rim = np.maximum(rim, ellipse(w, h, cx, cy, rx + 10, ry + 10))
    img = img * (1 - 0.35 * rim[..., None])
    alpha = np.round(255 * (1 - opening))
    return np.dstack([img, alpha]).astype(np.uint8)


def scaled_thumb(rgba, side=128):
    h, w, _ = rgba.shape
    f = side / max(w, h)
    nw, nh = max(1, int(w * f)), max(1, int(h * f))
    ys = (np.arange(nh) / f).astype(int)
    xs = (np.arange(nw) / f).astype(int)
    return rgba[ys][:, xs]


def main():
    res = sys.argv[1]
    frames_out = sys.argv[2] if len(sys.argv) > 2 else None

    # custom-pack icon: a sheet with a folded corner
    w = h = 128
    icon = np.zeros((h, w, 4))
    sheet = rounded_box(w, h, 18, 10, 110, 118, 6)
    icon[..., :3] = gradient(w, h, (90, 140, 200), (40, 80, 150))
    icon[..., 3] = 255 * sheet
    fold = np.triu(np.ones((30, 30)))[:, ::-1]
    icon[10:40, 80:110, :3] = np.where(fold[..., None] > 0, (200, 220, 240), icon[10:40, 80:110, :3])
    open(os.path.join(res, "Resources", "pack_custom.png"), "wb").write(png_bytes(icon.astype(np.uint8)))

    pin = np.zeros((24, 24, 4))
    pin[..., :3] = (200, 40, 60)
    pin[..., 3] = 255 * ellipse(24, 24, 12, 12, 9, 9)
    open(os.path.join(res, "png", "pin_02.png"), "wb").write(png_bytes(pin.astype(np.uint8)))

    # built-in list: packs offered by the server once one is configured; the
    # list itself offers no size and checksum, so nothing here downloads
    # until the remote list is fetched.
    packs = [
        ("AutumnPack.zip", "{{en|Autumn}}{{de|Herbst}}{{fr|Automne}}{{es|Otoño}}{{ru|Осень}}"
         "{{it|Autunno}}{{pt|Outono}}{{jp|秋}}", (190, 110, 40), (110, 50, 20)),
        ("SeaPack.zip", "{{en|Sea}}{{de|Meer}}{{fr|Mer}}{{es|Mar}}{{ru|Море}}{{it|Mare}}{{pt|Mar}}{{jp|海}}",
         (40, 120, 180), (20, 50, 110)),
        ("GardenPack.zip", "{{en|Garden}}{{de|Garten}}{{fr|Jardin}}{{es|Jardín}}{{ru|Сад}}"
         "{{it|Giardino}}{{pt|Jardim}}{{jp|庭}}", (80, 160, 70), (30, 80, 40)),
    ]
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<packs>"]
    for i, (name, desc, c0, c1) in enumerate(packs):
        f = frame(200, 150, [("box", 40, 30, 160, 120, 8)], c0, c1, 100 + i)
        thumb = base64.b64encode(png_bytes(f)).decode("ascii")
        lines.append('  <pack fname="%s" desc="%s" image="%s"/>' % (name, desc, thumb))
    lines.append("</packs>")
    open(os.path.join(res, "Resources", "pack_list.txt"), "w", encoding="utf-8").write("\n".join(lines) + "\n")

    if frames_out:
        os.makedirs(frames_out, exist_ok=True)
        w, h = 1200, 900
        specs = [
            ("Frame 1.png", [("box", 150, 120, 1050, 780, 30)], (230, 215, 190), (150, 120, 90)),
            ("Oval.png", [("oval", 600, 450, 400, 320)], (70, 90, 130), (20, 30, 60)),
            ("Two windows.png", [("box", 90, 150, 560, 750, 20), ("box", 640, 150, 1110, 750, 20)],
             (180, 60, 60), (90, 20, 30)),
            ("Triptych.png", [("box", 60, 200, 380, 700, 16), ("box", 440, 120, 760, 780, 16),
                              ("box", 820, 200, 1140, 700, 16)], (60, 60, 60), (20, 20, 20)),
        ]
        for i, (name, holes, c0, c1) in enumerate(specs):
            open(os.path.join(frames_out, name), "wb").write(png_bytes(frame(w, h, holes, c0, c1, i)))


if __name__ == "__main__":
    main()
