#!/usr/bin/python3
# Reference of the Strokes and Scratches coverage masks, written from the
# effects' description: the MS-style LCG (x * 214013 + 2531011, draw
# (x >> 16) & 0x7FFF), four passes left, right, top, bottom, and the paint and
# wear formulas in single precision (numpy float32). Used by StrokeMasksTest.
#
# usage: stroke_reference.py strokes OUT W H F s N lambda seed
#        stroke_reference.py scratches OUT W H F S s N lambda seed
import math
import sys

import numpy as np

f32 = np.float32


class Lcg:
    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def draw(self):
        self.state = (self.state * 214013 + 2531011) & 0xFFFFFFFF
        return (self.state >> 16) & 0x7FFF


def rnd(v):
    v = float(v)
    return int(-math.floor(-v + 0.5) if v < 0 else math.floor(v + 0.5))


def sides(W, H):
    # (vertical, E, X, far): along length E, across length X
    return [(True, H, W, False), (True, H, W, True), (False, W, H, False), (False, W, H, True)]


def strokes(W, H, F, s, N, lam, seed):
    m = np.zeros((H, W), dtype=np.int64)
    g = Lcg(seed)
    for vertical, E, X, far in sides(W, H):
        view = m if vertical else m.T  # view[p, q]
        for i in range(N):
            r = g.draw() % (10 * i) if i >= 1 else 0
            d = (r * F) // (10 * N)
            c = X - 1 - d if far else d
            a = g.draw() % E
            b = g.draw() % E
            L = rnd(f32(b) * f32(lam) + f32(s))
            p0 = min(max(a - L, 0), E - 1)
            p1 = min(max(a + L, 0), E - 1)
            q0, q1 = max(c - s, 0), min(c + s, X - 1)
            if p1 <= p0:
                continue
            mid = f32(p0 + p1) * f32(0.5)
            half = f32(p1 - p0) * f32(0.5)
            for p in range(p0, p1):
                fp = f32(1) - f32(abs(f32(p) - mid)) / half
                for q in range(q0, q1 + 1):
                    fq = f32(1) - f32(abs(q - c)) / f32(s)
                    v = rnd(fq * fp * f32(255))
                    old = view[p, q]
                    view[p, q] = v + old - (v * old) // 255
    return m.astype(np.uint8)


def scratches(W, H, F, S, s, N, lam, seed):
    m = np.zeros((H, W), dtype=np.int64)
    m[:F, :] = 255
    m[H - F:, :] = 255
    m[:, :F] = 255
    m[:, W - F:] = 255
    B = F - S
    g = Lcg(seed)
    for vertical, E, X, far in sides(W, H):
        view = m if vertical else m.T
        for i in range(N):
            r = g.draw() % i if i >= 1 else 0
            t = rnd((f32(1) - f32(r) / f32(N)) * f32(B)) + S
            c = X - 1 - t if far else t
            a = g.draw() % (E - 2 * F) if E - 2 * F >= 1 else 0
            b = g.draw() % E
            L = rnd(f32(b) * f32(lam) + f32(s))
            p0 = min(max(a + F - L, S), E - S - 1)
            p1 = min(max(a + F + L, S), E - S - 1)
            if far:
                q0, q1 = max(c - s, X - F), min(c + s, X - S - 1)
            else:
                q0, q1 = max(c - s, S), min(c + s, F - 1)
            # Only pixels of the picture are worn (a frame deeper than the
            # picture puts scratch centres outside it).
            q0, q1 = max(q0, 0), min(q1, X - 1)
            if p1 <= p0:
                continue
            mid = f32(p0 + p1) * f32(0.5)
            half = f32(p1 - p0) * f32(0.5)
            for p in range(p0, p1):
                fp = f32(abs(f32(p) - mid)) / half
                for q in range(q0, q1 + 1):
                    if s == 0:
                        view[p, q] = 0
                    else:
                        fq = f32(abs(q - c)) / f32(s)
                        view[p, q] = rnd(fq * fp * f32(view[p, q]))
    return m.astype(np.uint8)


def main():
    a = sys.argv
    kind, out = a[1], a[2]
    if kind == 'strokes':
        W, H, F, s, N = (int(v) for v in a[3:8])
        mask = strokes(W, H, F, s, N, float(a[8]), int(a[9]))
    else:
        W, H, F, S, s, N = (int(v) for v in a[3:9])
        mask = scratches(W, H, F, S, s, N, float(a[9]), int(a[10]))
    mask.tofile(out)


main()
