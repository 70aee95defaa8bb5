#!/usr/bin/env python3
"""Plain reference of the frost growth and painting, written from the rules
alone (no shared code with the C++ side), for small images.

Prints, for each case: the number of frozen cells, the SHA-256 of the frozen
map (255/0 bytes, row-major), the number of painted pixels and the SHA-256 of
the colour layer (alpha, red, green, blue bytes per pixel), and the generator
state after painting. FrameFrostTest.cpp holds these values.

Single precision where the rules say so is emulated with numpy.float32.
"""
import hashlib
import sys

import numpy as np

f32 = np.float32


class Lcg:
    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def adv(self):
        self.s = (self.s * 214013 + 2531011) & 0xFFFFFFFF
        return self.s

    def q(self):
        return (self.adv() >> 16) & 0x7FFF


def geometry(W, H, asym, ice_width, frag, icep, icepc):
    g = {}
    D = int(f32(min(W, H)) / f32(ice_width))
    g['D'] = D
    g['Fr'] = max(1, int(f32(11 - frag) * f32(ice_width)))
    g['pc'] = int(np.floor(abs(f32(icepc)) + f32(0.5)))
    if not asym:
        g['Np'] = int(f32(f32(W) * f32(icep)) * f32(H))
    else:
        L = max(W, H)
        T = min(min(W, H) // 2, int(f32(1.5) * f32(D)))
        g['L'], g['T'] = L, T
        g['Np'] = int(f32(f32(L) * f32(icep)) * f32(T))
    return g


DIRS = [(1, 0), (-1, 0), (0, 1), (0, -1), (1, -1), (-1, 1), (1, 1), (-1, -1)]


def grow(W, H, asym, g, S, rng):
    frozen = np.zeros((H, W), dtype=np.uint8)
    if not asym:
        P, Q = W, H

        def pix(p, q):
            return q, p  # row, column
    else:
        P, Q = g['L'], g['T']
        if W >= H:
            def pix(p, q):
                return q, p
        else:
            def pix(p, q):
                return p, q

    def is_frozen(p, q):
        r, c = pix(p, q)
        return frozen[r, c] != 0

    def freeze(p, q):
        r, c = pix(p, q)
        frozen[r, c] = 255

    if not asym:
        frozen[0, :] = 255
        frozen[H - 1, :] = 255
        frozen[:, 0] = 255
        frozen[:, W - 1] = 255
    else:
        for u in range(P):
            freeze(u, 0)

    D = g['D']
    Np = g['Np']
    for I in range(Np):
        f = f32(I) / f32(Np)
        K = int(f32(min(D, int(f32(D) * f) + 2)) * (f * f32(0.5) + f32(1.0)))
        p = rng.q() % P
        q = rng.q() % Q
        if not asym:
            outside = K <= p < W - 1 - K and K <= q < H - 1 - K
        else:
            outside = K <= p < P - 1 - K and q >= K
        if outside or is_frozen(p, q):
            continue
        j = 0
        done = False
        while not done:
            d = (rng.adv() >> 16) & 7
            n = rng.q() % 9 + 1
            steps = 0
            while True:
                p += DIRS[d][0]
                q += DIRS[d][1]
                j += 1
                steps += 1
                inside = 0 <= p < P and 0 <= q < Q
                touch = False
                if inside:
                    for dp in (-1, 0, 1):
                        for dq in (-1, 0, 1):
                            if (dp or dq) and 0 <= p + dp < P and 0 <= q + dq < Q and is_frozen(p + dp, q + dq):
                                touch = True
                if j > S:
                    done = True
                    break
                if not inside:
                    done = True
                    break
                if touch:
                    freeze(p, q)
                    done = True
                    break
                if steps > n:
                    break
    return frozen


def paint(W, H, asym, g, frozen, rgb, fade, rng):
    layer = np.zeros((H, W, 4), dtype=np.uint8)
    painted = np.zeros((H, W), dtype=np.uint8)
    pc = g['pc']
    half = max(W, H) // 2
    Fr = g['Fr']
    E = g['T'] if asym else g['D']

    def put(x, y, col, a):
        if not (0 <= x < W and 0 <= y < H):
            return
        painted[y, x] = 1
        px = layer[y, x]
        b = f32(px[0]) / f32(255)
        nb = b + a - b * a
        px[0] = int(nb * f32(255) + f32(0.5))
        if nb != 0:
            for c in range(3):
                v = (f32(px[1 + c]) / f32(255) * b * (f32(1) - a) + f32(col[c]) / f32(255) * a) / nb
                px[1 + c] = min(255, max(0, int(v * f32(255) + f32(0.5))))

    def cell(d):
        q1, q2, q3 = rng.q(), rng.q(), rng.q()
        v = (3 * pc) // 2 - q1 % pc - q2 % pc - q3 % pc if pc > 0 else 0
        col = [min(255, max(0, c + v)) for c in rgb]
        q4 = rng.q()
        z = q4 % half if half > 0 else 0
        if d <= (6 * z) // Fr:
            s = 2
        elif d <= (8 * z) // Fr:
            s = 1
        else:
            s = 0
        if E > 0:
            a = f32(1) / (f32(1) + f32(d) * f32(fade) / f32(E))
        else:
            a = f32(1) if d == 0 else f32(0)
        return col, a, s

    if not asym:
        for y in range(H):
            for x in range(W):
                if not frozen[y, x]:
                    continue
                d = min(x, W - 1 - x, y, H - 1 - y)
                col, a, s = cell(d)
                for dy in range(-(s // 2), (s + 1) // 2 + 1):
                    for dx in range(-(s // 2), (s + 1) // 2 + 1):
                        put(x + dx, y + dy, col, a)
        return layer, painted

    L, T = g['L'], g['T']
    P2 = (min(W, H) + 1) // 2
    land = W >= H

    def strip_frozen(u, t):
        return frozen[t, u] if land else frozen[u, t]

    def targets(u, t):
        if land:
            out = [(u, t), (u, H - 1 - t)]
            if u < P2:
                out += [(t, u), (t, H - 1 - u)]
            elif u > L - P2 - 1:
                r = W - 1 - u
                out += [(W - 1 - t, r), (W - 1 - t, H - 1 - r)]
        else:
            out = [(t, u), (W - 1 - t, u)]
            if u < P2:
                out += [(u, t), (W - 1 - u, t)]
            elif u > L - P2 - 1:
                r = H - 1 - u
                out += [(r, H - 1 - t), (W - 1 - r, H - 1 - t)]
        return out

    for t in range(T):
        for u in range(t, L - t):
            if not strip_frozen(u, t):
                continue
            col, a, s = cell(t)
            for dt in range(-(s // 2), (s + 1) // 2 + 1):
                pt = t + dt
                if not (0 <= pt < T):
                    continue
                for du in range(-(s // 2), (s + 1) // 2 + 1):
                    pu = u + du
                    if not (0 <= pu < L) or pu < pt or pu >= L - pt:
                        continue
                    for (x, y) in targets(pu, pt):
                        put(x, y, col, a)
    return layer, painted


CASES = [
    # W, H, asymmetric, iceWidth, fragment, icep, icepc, kAlpha, seed, maxStep
    (48, 36, False, 6.9, 5, 0.5, 80.0, 7.0, 0),
    (48, 36, True, 6.9, 5, 0.5, 80.0, 7.0, 0),
    (30, 52, True, 4.0, 8, 1.5, 40.0, 3.0, 17),
    (40, 40, False, 3.0, 1, 2.0, 1.0, 20.0, 9999),
    (7, 5, False, 6.9, 5, 0.5, 80.0, 7.0, 3),
    # Strips half the shorter side deep: odd sides (a middle row or column),
    # squares, and both orientations.
    (45, 31, True, 3.0, 5, 2.0, 80.0, 7.0, 5),
    (31, 31, True, 2.5, 3, 3.0, 60.0, 5.0, 11),
    (21, 40, True, 2.2, 6, 2.0, 50.0, 9.0, 23),
    (26, 26, True, 2.0, 2, 2.5, 30.0, 1.0, 4),
    (33, 9, True, 1.5, 4, 4.0, 80.0, 7.0, 2),
]


def main():
    for (W, H, asym, iw, frag, icep, icepc, fade, seed) in CASES:
        g = geometry(W, H, asym, iw, frag, icep, icepc)
        rng = Lcg(seed)
        frozen = grow(W, H, asym, g, 5000, rng)
        layer, painted = paint(W, H, asym, g, frozen, (230, 230, 255), fade, rng)
        print('{%d, %d, %s, %.2ff, %d, %.2ff, %.2ff, %.2ff, %d, %d, "%s", %d, "%s", %uu},' % (
            W, H, 'true' if asym else 'false', iw, frag, icep, icepc, fade, seed,
            int(np.count_nonzero(frozen)), hashlib.sha256(frozen.tobytes()).hexdigest()[:16],
            int(np.count_nonzero(painted)), hashlib.sha256(layer.tobytes()).hexdigest()[:16], rng.s))


if __name__ == '__main__':
    sys.exit(main())
