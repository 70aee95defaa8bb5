#!/usr/bin/env python3
"""Plain references of the seeded frame masks (Squares with hard squares and
per-square colours, Spray with and without reverse, Artistic with Grain and
Spot textures), written from the rules alone, for small images.

Single precision is emulated with numpy.float32 scalars; exp is the C
library's expf (through ctypes), as the C++ side calls it. For each case it
prints the SHA-256 prefix of the resulting mask (and of the spot map), and the
generator state afterwards; FrameMasksReferenceTest.cpp holds these values.
"""
import ctypes
import hashlib
import math

import numpy as np

f32 = np.float32
libm = ctypes.CDLL('libm.so.6')
libm.expf.restype = ctypes.c_float
libm.expf.argtypes = [ctypes.c_float]


class Lcg:
    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def q(self):
        self.s = (self.s * 214013 + 2531011) & 0xFFFFFFFF
        return (self.s >> 16) & 0x7FFF


def lround(v):
    v = float(v)
    return int(math.floor(v + 0.5)) if v >= 0 else -int(math.floor(-v + 0.5))


def sha(a):
    return hashlib.sha256(np.ascontiguousarray(a).tobytes()).hexdigest()[:16]


# ---------------------------------------------------------------- Squares
def squares(W, H, wf, wb, quad, quad_b, seed):
    side = f32(min(W, H))
    fF = side * f32(wf) * f32(0.25)
    fB = side * f32(wb) * f32(0.25)
    v = lround(fF) if quad != 0 else 0
    I = lround(fB) if quad_b != 0 else 0
    Lb = f32(0); K = J = 0
    if I > 0 and quad_b > 0:
        Lb = fB / f32(quad_b)
        K = int(f32(W) / Lb)
        J = int(f32(H) / Lb)
    u = f32(0); C = R = 0
    if v > 0 and quad > 0:
        u = fF / f32(quad)
        C = int((f32(W) - f32(2) * fB) / u)
        R = int((f32(H) - f32(2) * fB) / u)
    same = I > 0 and abs(float(Lb - u)) <= float(f32(0.001))
    if same:
        C = K - 2 * quad_b
        R = J - 2 * quad_b
    rng = Lcg(seed)
    colours = []
    M = np.zeros((H, W), dtype=np.uint8)

    def stamp(x, y, s):
        h = s * f32(0.5)
        x0 = max(0, int(x - h)); x1 = min(W - 1, int(x + h - f32(0.1)))
        y0 = max(0, int(y - h)); y1 = min(H - 1, int(y + h - f32(0.1)))
        if x1 >= x0 and y1 >= y0:
            M[y0:y1 + 1, x0:x1 + 1] = 255

    def colour():
        b1 = rng.q() & 255; b2 = rng.q() & 255; b3 = rng.q() & 255
        colours.append((b3, b2, b1))

    sx = (f32(W) - Lb) / f32(K - 1)
    sy = (f32(H) - Lb) / f32(J - 1)
    y = Lb / f32(2)
    for i in range(J):
        x = Lb / f32(2)
        for j in range(K):
            if j < quad_b or i < quad_b or j >= K - quad_b or i >= J - quad_b:
                stamp(x, y, Lb)
                colour()
            x = x + sx
        y = y + sy
    border = M.copy()
    M[:] = 0
    if same:
        stx, sty = sx, sy
        x0 = f32(quad_b) * stx + Lb / f32(2)
        y0 = f32(quad_b) * sty + Lb / f32(2)
    else:
        x0 = y0 = u / f32(2) + fB
        stx = (f32(W) - f32(2) * fB - u) / f32(C - 1)
        sty = (f32(H) - f32(2) * fB - u) / f32(R - 1)
    y = y0
    for i in range(R):
        x = x0
        for j in range(C):
            q = rng.q() % v
            d = min(min(f32(i) * sty, f32(j) * stx), min(f32(R - 1 - i) * sty, f32(C - 1 - j) * stx))
            if f32(q) > d:
                stamp(x, y, u)
                colour()
            x = x + stx
        y = y + sty
    h = hashlib.sha256(repr(colours).encode()).hexdigest()[:16]
    return sha(border), sha(M), h, rng.s


# ---------------------------------------------------------------- Spray
def rand_below(rng, n):
    if n <= 0:
        return 0
    if n < 32767:
        return rng.q() % n
    value, reach = 0, 1
    while reach < n:
        value = value * 32767 + rng.q() % 32767
        reach *= 32767
    return value % n


def spray(W, H, wf, mx, my, num, seed, reverse):
    e = f32(min(W, H))
    f = lround(e * f32(wf) * f32(0.25))
    sx = lround(e * f32(mx) * f32(0.125))
    sy = lround(e * f32(my) * f32(0.125))
    m = 5 * num
    L = max(W, H)
    nLR = H * m // L
    nTB = W * m // L
    pull = (f32(1) - f32(wf)) / f32(1.5)
    M = np.zeros((H, W), dtype=np.uint8)
    if reverse:
        ramp = (f + 2) // 4
        for y in range(H):
            for x in range(W):
                d = min(x, W - 1 - x, y, H - 1 - y)
                if d < f - ramp:
                    M[y, x] = 255
                elif d < f:
                    M[y, x] = lround(f32(f - d) / f32(ramp) * f32(255))
    rng = Lcg(seed)

    def blob(cx, cy, lx, ly):
        hx = rand_below(rng, lx)
        hy = rand_below(rng, ly)
        left = max(0, cx - hx - 1); right = min(W, cx + hx + 1)
        top = max(0, cy - hy - 1); bottom = min(H, cy + hy + 1)
        if left >= right or top >= bottom:
            return
        for y in range(top, bottom):
            ry = f32(abs(y - cy)) / f32(hy + 1)
            for x in range(left, right):
                rx = f32(abs(x - cx)) / f32(hx + 1)
                q = rng.q()
                b = ry + rx - ry * rx + f32(q % 513) / f32(1024) - f32(0.25)
                b = min(max(b, f32(0)), f32(1))
                a = max(ry, rx) * (f32(1) - b) + b
                if not reverse:
                    c = f32(M[y, x]) / f32(255)
                    g = f32(1) - a
                    M[y, x] = lround((c + g - c * g) * f32(255))
                else:
                    M[y, x] = lround(f32(M[y, x]) * a)

    for side in ('left', 'right', 'top', 'bottom'):
        vertical = side in ('left', 'right')
        n = nLR if vertical else nTB
        off = f32(sx if vertical else sy) * pull
        length = H if vertical else W
        for i in range(n):
            r = rand_below(rng, i)
            p = f32(r) / f32(n)
            if reverse:
                p = f32(1) - p
            E = lround(p * f32(f) - off)
            s = E + rand_below(rng, length - 2 * E)
            if side == 'left':
                blob(E, s, sx, sy)
            elif side == 'right':
                blob(W - E, s, sx, sy)
            elif side == 'top':
                blob(s, E, sy, sx)
            else:
                blob(s, H - E, sy, sx)
    return sha(M), rng.s


# ---------------------------------------------------------------- Artistic
def artistic(W, H, wf, cs, n, texture, flip):
    s = f32(min(W, H))
    F = lround(s * f32(wf) * f32(0.25))
    R = lround(s * f32(cs) * f32(0.25))
    h = lround(f32(F) / f32(n))
    D = h * n
    S = W * H // 30
    rng = Lcg(0)
    M = np.zeros((H, W), dtype=np.uint8)
    P = np.zeros((H, W), dtype=np.uint8)

    def dist(x, y):
        return min(x, W - 1 - x, y, H - 1 - y)

    if texture == 2:
        zone = D + R
        for k in range(S):
            while True:
                x = rng.q() % W
                y = rng.q() % H
                if dist(x, y) < zone:
                    break
            m = rng.q() & 3
            c = f32(rng.q() % 1025) / f32(1024)
            for yy in range(max(0, y - m), min(H - 1, y + m) + 1):
                for xx in range(max(0, x - m), min(W - 1, x + m) + 1):
                    if dist(xx, yy) >= zone:
                        continue
                    noise = rng.q() & 63
                    v = lround((f32(P[yy, xx]) * (f32(1) - c) / f32(255) + c + f32(noise) / f32(1024)) * f32(255))
                    P[yy, xx] = min(v, 255)
        w = [f32(libm.expf(float(f32(-(k * k)) / f32(10)))) for k in range(-8, 9)]
        tot = f32(0)
        for x in w:
            tot = tot + x
        w = [x / tot for x in w]

        def blur_line(line):
            out = []
            n_ = len(line)
            for i in range(n_):
                acc = f32(0)
                for k in range(-8, 9):
                    acc = acc + w[k + 8] * f32(line[min(max(i + k, 0), n_ - 1)])
                out.append(min(255, lround(acc)))
            return out

        T = np.zeros((H, W), dtype=np.uint8)
        for y in range(H):
            T[y, :] = blur_line(list(P[y, :]))
        for x in range(W):
            P[:, x] = blur_line(list(T[:, x]))

    hf = f32(h)

    def to_byte(v):
        return int((f32(1) - v if flip else v) * f32(255) + f32(0.5))

    def grain(k):
        v = k * (f32(rng.q() % 1025) / f32(1024) + f32(0.5))
        return min(max(v, f32(0)), f32(1))

    def spot(k, x, y):
        return min(max(k + f32(P[y, x]) / f32(255) - f32(0.5), f32(0)), f32(1))

    def inside(x, y):
        return 0 <= x < W and 0 <= y < H

    def write(k, pts, clamp_smooth):
        if texture == 0:
            kk = min(max(k, f32(0)), f32(1)) if clamp_smooth else k
            b = to_byte(kk)
            for (x, y) in pts:
                if inside(x, y):
                    M[y, x] = b
        elif texture == 1:
            b = to_byte(grain(k))
            for (x, y) in pts:
                if inside(x, y):
                    M[y, x] = b
        else:
            for (x, y) in pts:
                if inside(x, y):
                    M[y, x] = to_byte(spot(k, x, y))

    for band in range(n):
        o = band * h
        for r in range(h):
            y = o + r
            for x in range(o + R, W - o - R):
                k = f32(min(r, x - o, W - 1 - o - x) + 1) / hf
                write(k, [(x, y), (x, H - 1 - y)], False)
        for c in range(h):
            x = o + c
            for y in range(o + R, H - o - R):
                k = f32(min(c, y - o, H - 1 - o - y) + 1) / hf
                write(k, [(x, y), (W - 1 - x, y)], False)
        if R < 1:
            continue
        for i in range(h + R):
            for j in range(h + R):
                d = np.sqrt(f32(i * i + j * j))
                N = int(d)
                if N < R or N > R + h:
                    continue
                k = f32(min(N - R, i, j) + 1) / hf
                pts = [(o + j, o + i), (W - 1 - o - j, o + i), (o + j, H - 1 - o - i), (W - 1 - o - j, H - 1 - o - i)]
                write(k, pts, True)
                fr = None
                if N == R:
                    fr = d - f32(N)
                elif N == R + h and i > h and j > h:
                    fr = f32(1) - (d - f32(N))
                if fr is not None:
                    for (x, y) in pts:
                        if inside(x, y):
                            M[y, x] = int(f32(M[y, x]) * fr + f32(0.5))
    return sha(M), sha(P), rng.s


def main():
    print('// Squares: W, H, frame, border, quad, quadBord, seed -> border mask, frame mask, colours, state')
    for c in [(90, 60, 0.3, 0.1, 3, 1, 7), (90, 60, 0.3, 0.0, 2, 1, 11), (77, 91, 0.5, 0.2, 4, 2, 3)]:
        print(c, squares(*c))
    print('// Spray: W, H, width, maxX, maxY, strokes, seed, reverse -> mask, state')
    for c in [(80, 50, 0.7, 0.5, 0.5, 10, 0, False), (80, 50, 0.7, 0.5, 0.5, 10, 5, True),
              (45, 70, 0.9, 0.3, 0.8, 6, 99, False)]:
        print(c, spray(*c))
    print('// Artistic: W, H, width, circle, bands, texture, flip -> mask, spot map, state')
    for c in [(70, 50, 0.6, 0.5, 3, 1, True), (70, 50, 0.6, 0.5, 2, 2, False), (64, 64, 0.8, 0.0, 4, 2, True)]:
        print(c, artistic(*c))


if __name__ == '__main__':
    main()
