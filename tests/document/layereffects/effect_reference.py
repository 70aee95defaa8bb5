"""Double-precision reference of the layer effects' coverage, for
tests/document/layereffects/EffectOracleTest.cpp.

Usage: effect_reference.py JOB.json...

The job names the effect kind, the canvas size, the full scale of the
samples (255, 65535 or 1), the effect's numbers as the render uses them
(already scaled to the level and clamped), the raw float64 file of the
layer's alpha samples (row after row, on their own scale), for the spread
and choke the raw uint8 footprint of the disk the morphology uses, and the
output file. The output holds float64 samples on the same scale, unrounded:
one plane (the effect's alpha), or two for the relief effects (highlight
alpha, then shadow alpha).

Everything is computed on the whole canvas from the formulas, in double
precision, with numpy: shifts, the hard mask, the disk morphology, the
three-box blur, the satin's difference, the stroke's distance to the
estimated edge points (nearest point over every edge pixel) and the relief's
signed distance, Gaussian slope and lighting.
"""
import json
import math
import sys

import numpy as np


def box_kernel(sigma):
    """Taps of one pass of the three-box blur for sigma (sum 1)."""
    w = math.sqrt(12.0 * sigma * sigma / 3.0 + 1.0)
    k = int(w)
    wl = k if k % 2 == 1 else k - 1
    wu = wl + 2
    g = (wu * wu - w * w) / (wu * wu - wl * wl)
    r = (wu - 1) // 2
    taps = np.full(2 * r + 1, g / wl + (1.0 - g) / wu)
    taps[0] = taps[-1] = (1.0 - g) / wu
    return taps, r


def convolve_axis(a, taps, r, axis):
    """Clamped convolution along one axis (edge samples repeat)."""
    pad = [(0, 0), (0, 0)]
    pad[axis] = (r, r)
    p = np.pad(a, pad, mode="edge")
    out = np.zeros_like(a)
    n = a.shape[axis]
    for i, t in enumerate(taps):
        if axis == 0:
            out += t * p[i:i + n, :]
        else:
            out += t * p[:, i:i + n]
    return out


def blur(a, sigma):
    if sigma <= 0:
        return a.copy()
    taps, r = box_kernel(sigma)
    for _ in range(3):
        a = convolve_axis(a, taps, r, 0)
    for _ in range(3):
        a = convolve_axis(a, taps, r, 1)
    return a


def shift(a, dx, dy):
    """out(x, y) = a(x - dx, y - dy), 0 outside."""
    h, w = a.shape
    out = np.zeros_like(a)
    xs0, xs1 = max(0, -dx), min(w, w - dx)
    ys0, ys1 = max(0, -dy), min(h, h - dy)
    if xs0 < xs1 and ys0 < ys1:
        out[ys0 + dy:ys1 + dy, xs0 + dx:xs1 + dx] = a[ys0:ys1, xs0:xs1]
    return out


def morph(a, foot, grow):
    """Max (grow) or min over the footprint; beyond the array the edge
    samples repeat."""
    r = foot.shape[0] // 2
    p = np.pad(a, r, mode="edge")
    h, w = a.shape
    out = np.full_like(a, -np.inf if grow else np.inf)
    for j in range(foot.shape[0]):
        for i in range(foot.shape[1]):
            if foot[j, i]:
                s = p[j:j + h, i:i + w]
                out = np.maximum(out, s) if grow else np.minimum(out, s)
    return out


def round_half_away(x):
    return math.floor(x + 0.5) if x >= 0 else -math.floor(-x + 0.5)


def soft_mask(cov, size, percent, grow, foot, pad):
    """The shadow and glow mask of a coverage in 0..1 on a canvas that was
    padded with zeros by pad on every side."""
    e = round_half_away(percent / 100.0 * size) if percent > 0 else 0
    rest = size - e
    m = cov.copy()
    if e >= 1:
        m = (m != 0).astype(np.float64)
        m = morph(m, foot, grow)
    if rest >= 1:
        m = blur(m, max(1.0, rest / 2.5))
    return m


def offset(angle, distance, rounded):
    t = angle * math.pi / 180.0
    fx, fy = -math.cos(t) * distance, math.sin(t) * distance
    if rounded:
        return round_half_away(fx), round_half_away(fy)
    return int(fx), int(fy)


def stretch(m, rng):
    if rng >= 100:
        return m
    hi = rng / 100.0
    return np.clip(m / hi, 0.0, 1.0)


def shadow_like(job, cov):
    p = job["params"]
    kind = job["kind"]
    pad = job["pad"]
    c = np.pad(cov, pad)
    foot = job.get("foot")
    if kind == 2:
        dx, dy = offset(p["angle"], p["distance"], True)
        m = soft_mask(shift(c, dx, dy), p["size"], p["spread"], True, foot, pad)
    elif kind == 3:
        dx, dy = offset(p["angle"], p["distance"], True)
        m = 1.0 - soft_mask(shift(c, dx, dy), p["size"], p["choke"], False, foot, pad)
    elif kind == 5:
        m = stretch(soft_mask(c, p["size"], p["spread"], True, foot, pad), p["range"])
    else:
        m = stretch(1.0 - soft_mask(c, p["size"], p["spread"], False, foot, pad), p["range"])
    return m[pad:-pad, pad:-pad]


def to_type(x, scale):
    """The blur's result stored in the sample type: rounded, clamped."""
    if scale == 1:
        return np.clip(x, 0.0, 1.0)
    return np.clip(np.floor(x + 0.5), 0, scale)


def satin(job, a):
    p = job["params"]
    scale = job["scale"]
    dx, dy = offset(p["angle"], p["distance"], False)
    c11 = shift(a, dx, dy)
    c10 = shift(a, -dx, -dy)
    s = p["size"] / 3.0
    b11 = to_type(blur(c11, s), scale) if s > 0 else c11
    b10 = to_type(blur(c10, s), scale) if s > 0 else c10
    d = np.abs(b10 - b11)
    return (scale - d) if p["invert"] else d


def sign(v):
    return (v > 0) - (v < 0)


def stroke(job, a):
    """Coverage of the stroke from the distance of every pixel to the edge
    points estimated at the edge pixels, spread along rows, columns and
    quadrants that stop at other edge pixels."""
    p = job["params"]
    scale = job["scale"]
    pos, size = p["position"], p["size"]
    if pos == 0:
        # Beyond the canvas lies transparency: a frame of zeros.
        cov = stroke_core(p, np.pad(a, 1), scale)[1:-1, 1:-1]
    else:
        cov = stroke_core(p, a, scale)
    if p["smooth"] > 0:
        cov = to_type(blur(cov, p["smooth"] / 3.0), scale)
    return cov


def stroke_core(p, a, scale):
    pos, size = p["position"], p["size"]
    h, w = a.shape
    s = size * 0.5 if pos == 1 else float(size)
    R = s + 0.5
    R2 = R * R
    frac = a / scale
    if pos == 0:
        A = a == scale
        B = np.zeros((h, w), bool)
    else:
        A = a == 0
        B = (a == scale) if pos == 1 else np.zeros((h, w), bool)

    def cls(x, y):
        if 0 <= x < w and 0 <= y < h:
            return A[y, x], B[y, x]
        return (pos != 0), False

    E = np.zeros((h, w), bool)
    for y in range(h):
        for x in range(w):
            if A[y, x]:
                continue
            nb = [cls(x - 1, y), cls(x + 1, y), cls(x, y - 1), cls(x, y + 1)]
            if any(n[0] for n in nb) or (not B[y, x] and any(n[1] for n in nb)):
                E[y, x] = True
    d2 = np.full((h, w), R2)

    def keep(x, y, v):
        if v < d2[y, x]:
            d2[y, x] = v

    def scan(x0, y0, bx, by, x1, y1):
        sx, sy = sign(x1 - x0), sign(y1 - y0)
        if not sx and not sy:
            keep(x0, y0, (x0 - bx) ** 2 + (y0 - by) ** 2)
            return
        if not sy or not sx:
            x, y = x0 + sx, y0 + sy
            while True:
                if E[y, x]:
                    return
                v = (x - bx) ** 2 + (y - by) ** 2
                keep(x, y, v)
                if v > R2 or (x, y) == (x1, y1):
                    return
                x, y = x + sx, y + sy
        for x in range(x0 + sx, x1 + sx, sx):
            for y in range(y0 + sy, y1 + sy, sy):
                if E[y, x]:
                    return
                v = (x - bx) ** 2 + (y - by) ** 2
                keep(x, y, v)
                if v > R2:
                    break

    def free(x, y):
        return 0 <= x < w and 0 <= y < h and not E[y, x]

    rad = round_half_away(R) + 1
    for y in range(h):
        for x in range(w):
            if not E[y, x]:
                continue
            t = frac[y, x]
            l, r, u, d = cls(x - 1, y), cls(x + 1, y), cls(x, y - 1), cls(x, y + 1)
            dx = dy = 0.0
            if pos != 1:
                tt = 1.0 - t if pos == 0 else t
                if l[0]:
                    dx = -tt
                if r[0]:
                    dx = tt
                if u[0]:
                    dy = -tt
                if d[0]:
                    dy = tt
                cx, cy = dx, dy
                if abs(dx) > 1e-6 and abs(dy) > 1e-6:
                    cx, cy = dx * math.pi / 4, dy * math.pi / 4
            elif B[y, x]:
                if l[0]:
                    dx = -0.5
                if r[0]:
                    dx = 0.5
                if u[0]:
                    dy = -0.5
                if d[0]:
                    dy = 0.5
                cx, cy = dx, dy
            else:
                if l[0]:
                    dx = 0.5 - t
                elif l[1]:
                    dx = t - 0.5
                if r[0]:
                    dx = t - 0.5
                elif r[1]:
                    dx = 0.5 - t
                if u[0]:
                    dy = 0.5 - t
                elif u[1]:
                    dy = t - 0.5
                if d[0]:
                    dy = t - 0.5
                elif d[1]:
                    dy = 0.5 - t
                cx, cy = dx, dy
            wx0, wx1 = max(x - rad, 0), min(x + rad, w - 1)
            wy0, wy1 = max(y - rad, 0), min(y + rad, h - 1)
            scan(x, y, x + cx, y + cy, x, y)
            if free(x - 1, y):
                scan(x, y, x + dx, y, wx0, y)
            if free(x + 1, y):
                scan(x, y, x + dx, y, wx1, y)
            if free(x, y - 1):
                scan(x, y, x, y + dy, x, wy0)
            if free(x, y + 1):
                scan(x, y, x, y + dy, x, wy1)
            qx, qy = x + cx, y + cy
            if free(x, y - 1) and free(x - 1, y) and free(x - 1, y - 1):
                scan(x, y, qx, qy, wx0, wy0)
            if free(x + 1, y) and free(x, y - 1) and free(x + 1, y - 1):
                scan(x, y, qx, qy, wx1, wy0)
            if free(x, y + 1) and free(x - 1, y) and free(x - 1, y + 1):
                scan(x, y, qx, qy, wx0, wy1)
            if free(x + 1, y) and free(x, y + 1) and free(x + 1, y + 1):
                scan(x, y, qx, qy, wx1, wy1)
    d = np.sqrt(d2)
    if pos == 1:
        band = A | B | E
        c = np.where(d <= s - 0.5, 1.0, np.where(d < R, R - d, 0.0))
        cov = np.where(band, c, 1.0)
    else:
        c = np.where(d <= s - 1.0, 1.0, np.where(d < s, s - d, 0.0))
        cov = np.where(A, c, 1.0)
    return np.floor(cov * scale) if scale != 1 else cov


def slope_taps(g):
    sigma = g / 3.0
    q = 2 * sigma * sigma
    G, D = [], []
    for k in range(13):
        gk = (math.exp(-k * k / q) + math.exp(-(k + 0.5) ** 2 / q) + math.exp(-(k - 0.5) ** 2 / q)) / 3
        if gk < 1e-5:
            break
        G.append(gk)
        D.append(-k * math.exp(-k * k / q) / (sigma * sigma))
    return G, D


def relief(job, a):
    p = job["params"]
    scale = job["scale"]
    h, w = a.shape
    pos = p["position"]
    size, smooth = p["size"], p["smooth"]
    g = min(max(smooth, 2), 15)
    J = (size + 1) * 0.5 if pos == 1 else float(size)
    Rr = round_half_away(J)
    kd = 1.0 / (p["depth"] * 0.1)
    thr = p["border"] * 0.01 * scale
    th = p["angle"] * math.pi / 180
    ph = (90 - p["altitude"]) * math.pi / 180
    L = (-math.cos(th) * math.sin(ph), math.sin(th) * math.sin(ph), math.cos(ph))
    marked = (a < thr) if pos == 2 else (a >= thr)
    outside_marked = pos == 2

    def m_at(x, y):
        if 0 <= x < w and 0 <= y < h:
            return marked[y, x]
        return outside_marked

    def a_at(x, y):
        return a[y, x] if 0 <= x < w and 0 <= y < h else 0.0

    J2 = J * J
    F = np.full((h, w), J2)
    edge = np.zeros((h, w), bool)
    for y in range(h):
        for x in range(w):
            if marked[y, x] and not (m_at(x - 1, y) and m_at(x + 1, y) and m_at(x, y - 1) and m_at(x, y + 1)):
                edge[y, x] = True

    def lower(x, y, v):
        if v < F[y, x]:
            F[y, x] = v

    def spread(x0, y0, ex, ey, xl, yl):
        sx, sy = sign(xl - x0), sign(yl - y0)

        def d2(px, py):
            return (px - ex) ** 2 + (py - ey) ** 2
        if sx and sy:
            col_limit, row_limit = xl, yl
            x, kc = x0 + sx, 0
            while (x <= col_limit) if sx > 0 else (x >= col_limit):
                y, kr = y0 + sy, 0
                while (y <= row_limit) if sy > 0 else (y >= row_limit):
                    if edge[y, x]:
                        if kc < kr:
                            row_limit = y
                        elif kc > kr:
                            col_limit = x
                        else:
                            row_limit, col_limit = y, x
                    v = d2(x, y)
                    lower(x, y, v)
                    if v > J2:
                        break
                    y, kr = y + sy, kr + 1
                x, kc = x + sx, kc + 1
            return
        if sx or sy:
            x, y = x0 + sx, y0 + sy
            while (x - xl) * sx <= 0 and (y - yl) * sy <= 0:
                if edge[y, x]:
                    return
                v = d2(x, y)
                lower(x, y, v)
                if v > J2:
                    return
                x, y = x + sx, y + sy
            return
        lower(x0, y0, d2(x0, y0))

    def mask_at(x, y):
        """0 unmarked, 1 marked, 2 edge; beyond the canvas as outside."""
        if 0 <= x < w and 0 <= y < h:
            return 2 if edge[y, x] else int(marked[y, x])
        return 1 if outside_marked else 0

    def diagonal(x, y):
        return mask_at(x, y) if 0 <= x < w and 0 <= y < h else 2

    for y in range(h):
        for x in range(w):
            if not edge[y, x]:
                continue
            mL, mR, mU, mD = mask_at(x - 1, y), mask_at(x + 1, y), mask_at(x, y - 1), mask_at(x, y + 1)
            av = a[y, x]
            delta = av - thr

            def cross(sign_, other):
                den = av - other
                return sign_ * delta / den if den != 0 else 0.0
            ox = oy = 0.0
            if not mL and mR:
                ox = cross(-1, a_at(x - 1, y))
            elif mL and not mR:
                ox = cross(1, a_at(x + 1, y))
            if not mU and mD:
                oy = cross(-1, a_at(x, y - 1))
            elif mU and not mD:
                oy = cross(1, a_at(x, y + 1))
            if abs(ox) > 1e-6 and abs(oy) > 1e-6:
                q = ox * ox + oy * oy
                ox, oy = ox * oy * oy / q, oy * ox * ox / q
            ex, ey = x + ox, y + oy
            lower(x, y, ox * ox + oy * oy)
            xl, xr = max(x - Rr, 0), min(x + Rr, w - 1)
            yu, yd = max(y - Rr, 0), min(y + Rr, h - 1)
            if mU != 2 and mL != 2 and diagonal(x - 1, y - 1) != 2:
                spread(x, y, ex, ey, xl, yu)
            if mU != 2 and y > 0:
                spread(x, y, ex, ey, x, yu)
            if mR != 2 and mU != 2 and diagonal(x + 1, y - 1) != 2:
                spread(x, y, ex, ey, xr, yu)
            if mL != 2 and x > 0:
                spread(x, y, ex, ey, xl, y)
            if mR != 2 and x < w - 1:
                spread(x, y, ex, ey, xr, y)
            if mD != 2 and mL != 2 and diagonal(x - 1, y + 1) != 2:
                spread(x, y, ex, ey, xl, yd)
            if mD != 2 and y < h - 1:
                spread(x, y, ex, ey, x, yd)
            if mR != 2 and mD != 2 and diagonal(x + 1, y + 1) != 2:
                spread(x, y, ex, ey, xr, yd)
    ys, xs = np.mgrid[0:h, 0:w]
    shape_side = ~marked if pos == 2 else marked
    H = np.sqrt(F) * np.where(shape_side == p["isUp"], 1.0, -1.0)
    G, D = slope_taps(g)
    n = len(G)
    norm = G[0] + 2 * sum(G[1:])

    def at(arr, dx, dy):
        xi = np.clip(xs + dx, 0, w - 1)
        yi = np.clip(ys + dy, 0, h - 1)
        return arr[yi, xi]
    Vy = G[0] * H
    Vx = G[0] * H
    for k in range(1, n):
        Vy = Vy + G[k] * (at(H, 0, -k) + at(H, 0, k))
        Vx = Vx + G[k] * (at(H, -k, 0) + at(H, k, 0))
    Vy /= norm
    Vx /= norm
    Gx = np.zeros((h, w))
    Gy = np.zeros((h, w))
    for k in range(1, n):
        Gx += D[k] * (at(Vy, -k, 0) - at(Vy, k, 0))
        Gy += D[k] * (at(Vx, 0, -k) - at(Vx, 0, k))
    d = np.abs(H)
    if pos == 1:
        band = d < J
        fringe = np.zeros((h, w), bool)
    else:
        band = marked & (d < J)
        fringe = ~marked & (d < 1)
    weight = np.where(band, np.where(d > J - 1, np.maximum(0.0, J - d), 1.0), np.where(fringe, 1.0 - d, 0.0))
    gx, gy = Gx / g, Gy / g
    q = gx * gx + gy * gy
    nz = np.sqrt(np.maximum(0.0, 1 - q)) * kd
    c = (gx * L[0] + gy * L[1] + nz * L[2]) / np.sqrt(q + nz * nz)
    ok = q <= 1
    hi = np.where(ok, np.maximum(c, 0) * weight, 0.0)
    lo = np.where(ok, np.maximum(-c, 0) * weight, 0.0)
    if scale != 1:
        hi = np.clip(np.floor(hi * scale), 0, scale)
        lo = np.clip(np.floor(lo * scale), 0, scale)
    if smooth > 0:
        hi = to_type(blur(hi, smooth / 3.0), scale)
        lo = to_type(blur(lo, smooth / 3.0), scale)
    return np.maximum(hi - lo, 0), np.maximum(lo - hi, 0)


def run(path):
    with open(path) as f:
        job = json.load(f)
    w, h, scale = job["w"], job["h"], job["scale"]
    a = np.fromfile(job["alpha"], dtype=np.float64).reshape(h, w)
    if "footprint" in job:
        n = job["footprintSide"]
        job["foot"] = np.fromfile(job["footprint"], dtype=np.uint8).reshape(n, n) != 0
    kind = job["kind"]
    if kind in (2, 3, 5, 6):
        out = [shadow_like(job, a / scale) * scale]
    elif kind == 4:
        out = [satin(job, a)]
    elif kind == 7:
        out = [stroke(job, a)]
    else:
        out = list(relief(job, a))
    np.concatenate([o.ravel() for o in out]).astype(np.float64).tofile(job["out"])


def main():
    for path in sys.argv[1:]:
        run(path)


if __name__ == "__main__":
    main()
