#!/usr/bin/python3
# Double-precision reference of the page curl renderer, written from the
# model's formulas (fold line, cylinder or cone, front and back turns, 81-sample
# edges) for small 8-bit RGBA images. Used by PageCurlGeometryTest.
#
# usage: curl_reference.py IN OUT W H radius slopeX slopeY obliquity gradient sideR sideG sideB
#   IN: W*H*4 bytes (R, G, B, A); OUT: W*H*4 result bytes, then W*H code bytes
#   after the first pass; the geometry is printed on stdout.
import math
import sys

import numpy as np

BIG = 3.4028234663852886e38


def round_away(v):
    return -math.floor(-v + 0.5) if v < 0 else math.floor(v + 0.5)


def store(f):
    s = f * 255.0
    i = int(s - 0.5) if s < 0 else int(s + 0.5)
    return min(255, max(0, i))


def setup(W, H, radius, sx, sy, obl, grad):
    g = {}
    g['W'], g['H'] = W, H
    g['R'] = float(round_away(min(W, H) * radius * 0.25))
    L = int(round_away(sx))
    L = int(math.fmod(L, 360))
    g['L'] = L
    diag = math.sqrt(W * W + H * H)
    g['N'] = diag * sy * 0.5
    P = int(round_away(obl * 100))
    g['E'] = 100 - P if L >= 180 else P
    g['g'] = grad
    cx, cy = W * 0.5, H * 0.5
    g['cx'], g['cy'] = cx, cy
    a = L * math.pi / 180
    s, c = math.sin(a), math.cos(a)
    g['sinL'], g['cosL'] = s, c
    N = g['N']
    x1 = y1 = x2 = y2 = -1.0
    if L in (0, 180):
        x = cx + N if L == 0 else cx - N
        x1, y1, x2, y2 = x, 0.0, x, float(H)
    elif L in (90, 270):
        y = cy - N if L == 90 else cy + N
        x1, y1, x2, y2 = 0.0, y, float(W), y
    else:
        y0 = (s * cy - c * cx - N) / s
        if 0 <= y0 <= H:
            x1, y1 = 0.0, y0
        yW = (c * W - c * cx + s * cy - N) / s
        if 0 <= yW <= H:
            if x1 > -0.5:
                x2, y2 = float(W), yW
            else:
                x1, y1 = float(W), yW
        x0 = (c * cx - s * cy + N) / c
        if 0 <= x0 <= W:
            if x1 > -0.5 and not x2 > -0.5:
                x2, y2 = x0, 0.0
            if not x1 > -0.5:
                x1, y1 = x0, 0.0
        xH = (H * s + c * cx - s * cy + N) / c
        if not x2 > -0.5 and 0 <= xH <= W:
            x2, y2 = xH, float(H)
        if x1 > x2:
            x1, y1, x2, y2 = x2, y2, x1, y1
    g['x1'], g['y1'], g['x2'], g['y2'] = x1, y1, x2, y2
    g['len'] = math.hypot(x1 - x2, y1 - y2)
    if g['E'] == 50:
        g['X'], g['Y'] = BIG, 0.0
        g['ax'], g['ay'] = (x1, BIG) if x1 == x2 else ((BIG, y1) if y1 == y2 else (BIG, BIG))
        g['ok'] = True
    else:
        X = 25.0 / (g['E'] - 50) + 0.5
        g['X'] = X
        g['Y'] = g['R'] / (abs(X - 0.5) * g['len'])
        g['ok'] = g['Y'] < 1
        g['ax'] = x1 + (x2 - x1) * X
        g['ay'] = y1 + (y2 - y1) * X
    return g


def over(d, s):
    a, b = s[3] / 255.0, d[3] / 255.0
    c = a + b - a * b
    out = list(d)
    out[3] = store(c)
    if c != 0:
        for k in range(3):
            out[k] = store((d[k] / 255.0 * b * (1 - a) + s[k] / 255.0 * a) / c)
    return out


def evaluate(g, img, x, y, front, back, code, side):
    W, H = g['W'], g['H']
    K = (x - g['cx']) * g['cosL'] - (y - g['cy']) * g['sinL'] - g['N']
    x1, y1, x2, y2 = g['x1'], g['y1'], g['x2'], g['y2']
    t = ((x - x1) * (x2 - x1) + (y - y1) * (y2 - y1)) / (g['len'] ** 2)
    Fx, Fy = x1 + (x2 - x1) * t, y1 + (y2 - y1) * t
    cyl = g['E'] == 50
    u = math.inf if cyl else math.hypot(Fx - g['ax'], Fy - g['ay'])
    Y = g['Y']
    v = g['R'] if cyl else Y * u / math.sqrt(1 - Y * Y)
    if K > 0:
        code = 1
        front[3] = 0
    if abs(K) >= v:
        return front, back, code
    X = g['X']
    if (t < X and X <= 0) or (t > X and X >= 1):
        return front, back, code
    s = 1 - K * K * g['g'] / (v * v)
    if cyl:
        w = g['R']
        H0 = w * math.asin(K / w)
    else:
        q = Y * u - math.sqrt((Y * u) ** 2 - (1 - Y * Y) * K * K)
        w = (Y * q + u) * Y / math.sqrt(1 + Y * Y)
        c = math.sqrt(q * q * (1 + Y * Y) + K * K)
        H0 = 2 * (1 if K >= 0 else -1) * w * math.asin(c / (2 * w))
    L, E = g['L'], g['E']
    rot1 = (E > 50 and L < 180) or (E < 50 and L >= 180)
    ax, ay = g['ax'], g['ay']

    def source(A):
        if cyl:
            D = (y - g['cy']) * g['sinL'] + A + g['N'] - (x - g['cx']) * g['cosL']
            return x + g['cosL'] * D, y - g['sinL'] * D
        phi = A / u
        cp, sp = math.cos(phi), math.sin(phi)
        if rot1:
            return ax + (Fx - ax) * cp - (Fy - ay) * sp, ay + (Fy - ay) * cp + (Fx - ax) * sp
        return ax + (Fx - ax) * cp + (Fy - ay) * sp, ay + (Fy - ay) * cp - (Fx - ax) * sp

    def inside(G):
        return 0 <= G[0] <= W and 0 <= G[1] <= H

    def neighbours(G):
        fx, fy = G[0] - 0.5, G[1] - 0.5
        gx = -1 if fx < 0 else int(fx)
        gy = -1 if fy < 0 else int(fy)
        wx0, wy0 = gx + 1 - fx, gy + 1 - fy
        res = []
        for (xx, yy, ww) in ((gx, gy, wx0 * wy0), (gx + 1, gy, (1 - wx0) * wy0),
                             (gx, gy + 1, wx0 * (1 - wy0)), (gx + 1, gy + 1, (1 - wx0) * (1 - wy0))):
            if 0 <= xx < W and 0 <= yy < H:
                res.append((img[yy, xx] / 255.0, ww))
        return res

    pw = math.pi * w
    k = 10
    for n in range(10):
        A = H0 + n * 2 * math.pi * w
        if A < 0 or A / u > math.pi:
            continue
        G = source(A)
        if not ((2 * n - 0.5) * pw <= A <= (2 * n + 0.5) * pw) or not inside(G):
            k = n + 1
            break
        Q = 0.0
        acc = [0.0, 0.0, 0.0]
        for p, ww in neighbours(G):
            wa = ww * p[3]
            Q += wa
            for ch in range(3):
                acc[ch] += wa * p[ch]
        if not Q > 0:
            continue
        code = 16 * n + 3
        lam = (1 - 0.05 * n) * s
        pix = [store(acc[ch] * lam / Q) for ch in range(3)] + [store(Q)]
        front = pix if n == 0 else over(front, pix)
    for n in range(k, -1, -1):
        A = pw - H0 + n * 2 * math.pi * w
        if A / u > math.pi or A < (2 * n + 0.5) * pw or A > (2 * n + 1.5) * pw:
            continue
        G = source(A)
        if not inside(G):
            continue
        a = sum(ww * p[3] for p, ww in neighbours(G))
        if store(a) == 0:
            continue
        code = 16 * n + 4
        b = min(1.0, max(0.0, ((abs(K) / v) ** 3 + 1) * a))
        mu = min(1.0, max(0.0, (1 - 0.05 * n) * s))
        pix = [store(side[ch] / 255.0 * mu) for ch in range(3)] + [store(b)]
        back = over(back, pix)
    return front, back, code


def main():
    a = sys.argv
    W, H = int(a[3]), int(a[4])
    radius, sx, sy, obl, grad = (float(v) for v in a[5:10])
    side = [int(v) for v in a[10:13]]
    img = np.fromfile(a[1], dtype=np.uint8).reshape(H, W, 4).astype(np.int64)
    g = setup(W, H, radius, sx, sy, obl, grad)
    print(' '.join('%s=%.9g' % (k, float(g[k])) for k in
                   ('R', 'L', 'N', 'E', 'x1', 'y1', 'x2', 'y2', 'len', 'X', 'Y', 'ax', 'ay', 'ok')))
    if not g['ok']:
        return
    front = [[list(img[y, x]) for x in range(W)] for y in range(H)]
    back = [[[0, 0, 0, 0] for x in range(W)] for y in range(H)]
    codes = np.full((H, W), 2, dtype=np.uint8)
    for y in range(H):
        for x in range(W):
            f, b, c = evaluate(g, img, x + 0.5, y + 0.5, front[y][x], back[y][x], 2, side)
            front[y][x], back[y][x], codes[y, x] = f, b, c
    out = np.zeros((H, W, 4), dtype=np.uint8)
    for y in range(H):
        for x in range(W):
            c = codes[y, x]
            nb = codes[max(y - 1, 0):min(y + 2, H), max(x - 1, 0):min(x + 2, W)]
            px = front[y][x]
            if (nb != c).any():
                SA = 0
                sums = [0, 0, 0]
                for r in range(9):
                    for cc in range(9):
                        f, b, code = evaluate(g, img, x + (cc + 0.5) / 9, y + (r + 0.5) / 9,
                                              list(img[y, x]), [0, 0, 0, 0], 2, side)
                        if code & 15 == 4:
                            f = over(f, b)
                        SA += f[3]
                        for ch in range(3):
                            sums[ch] += f[ch] * f[3] // 255
                al = SA // 81
                px = list(px)
                px[3] = al
                if al != 0:
                    for ch in range(3):
                        px[ch] = min(255, max(0, sums[ch] * 255 // SA))
            elif c & 15 == 4:
                px = over(px, back[y][x])
            out[y, x] = px
    with open(a[2], 'wb') as fh:
        fh.write(out.tobytes())
        fh.write(codes.tobytes())


main()
