#!/usr/bin/env python3
"""Double-precision reference of the adjustments' pixel formulas.

Reads one JSON line {"kind", "params", "type", "model"} and then the
pixels' samples as unit values (pixel-interleaved, channels in ascending
channel id), and prints the expected samples as unit values. "type" is
-1 (8-bit), -2 (16-bit) or -3 (float); results are rounded and clamped as
the sample type stores them. Written from the formulas alone, in float64.
"""
import json
import math
import sys

import numpy as np


def scale_of(t):
    return {-1: 255.0, -2: 65535.0}.get(t, 1.0)


def store_round(v, t):
    s = scale_of(t)
    if t == -3:
        return np.clip(v, 0.0, 1.0)
    x = np.clip(v * s, 0.0, s)
    return np.floor(x + 0.5) / s


def store_trunc(v, t):
    s = scale_of(t)
    if t == -3:
        return np.clip(v, 0.0, 1.0)
    x = np.clip(v * s, 0.0, s)
    return np.floor(x) / s


# ---- Levels and Curves ---------------------------------------------------

def levels_map(x, p):
    sd, sl, g, dd, dl = p["SrcDark"], p["SrcLight"], p["Gamma"], p["DstDark"], p["DstLight"]
    out = np.empty_like(x)
    lo = x <= sd
    hi = (~lo) & (x >= sl)
    mid = ~(lo | hi)
    out[lo] = dd
    out[hi] = dl
    f = (x[mid] - sd) / (sl - sd)
    f = np.power(np.clip(f, 0, None), 1.0 / g)
    out[mid] = np.clip((dl - dd) * f + dd, 0.0, 1.0)
    return out


def spline_eval(points, u):
    xs = np.array([p[0] for p in points], float)
    ys = np.array([p[1] for p in points], float)
    n = len(xs)
    if n == 2:
        return np.interp(u, xs, ys)
    # natural cubic spline through the points
    h = np.diff(xs)
    A = np.zeros((n, n))
    rhs = np.zeros(n)
    A[0, 0] = A[-1, -1] = 1.0
    for k in range(1, n - 1):
        A[k, k - 1] = h[k - 1]
        A[k, k] = 2 * (h[k - 1] + h[k])
        A[k, k + 1] = h[k]
        rhs[k] = 6 * ((ys[k + 1] - ys[k]) / h[k] - (ys[k] - ys[k - 1]) / h[k - 1])
    m = np.linalg.solve(A, rhs)
    out = np.empty_like(u)
    for i, x in enumerate(u):
        if x <= xs[0]:
            out[i] = ys[0]
            continue
        if x >= xs[-1]:
            out[i] = ys[-1]
            continue
        k = np.searchsorted(xs, x) - 1
        k = min(max(k, 0), n - 2)
        a, b = xs[k], xs[k + 1]
        hh = b - a
        t1, t2 = b - x, x - a
        out[i] = (m[k] * t1 ** 3 + m[k + 1] * t2 ** 3) / (6 * hh) + (ys[k] / hh - m[k] * hh / 6) * t1 + \
            (ys[k + 1] / hh - m[k + 1] * hh / 6) * t2
    return np.clip(out, 0.0, 1.0)


def curve_map(x, c):
    if c.get("spline", True):
        return spline_eval(c["points"], x)
    d = np.array(c["drawn"], float)
    n = len(d)
    return np.clip(np.interp(x * (n - 1), np.arange(n), d), 0.0, 1.0)


def tone_channels(px, params, model, fn):
    chans = params["channels"]
    out = px.copy()
    ids = model_ids(model)
    comp = chans.get("0")
    for ci, cid in enumerate(ids):
        own = chans.get(str(cid))
        if own is None and comp is None:
            continue
        v = px[:, ci]
        if own is not None:
            v = fn(v, own)
        if comp is not None:
            v = fn(v, comp)
        out[:, ci] = v
    return out


def model_ids(model):
    return {1: [1], 2: [2, 3, 4], 3: [5, 6, 7, 8], 4: [9, 10, 11]}[model]


# ---- simple point maps ------------------------------------------------------

def brightness_contrast(px, p, t, model):
    b = p["brightness"]
    if b > 0:
        b *= 2
    B = b / 200.0 + 1
    C = p["contrast"] / 200.0 + 1
    out = px.copy()
    cols = range(px.shape[1]) if model != 4 else [0]
    for c in cols:
        x = px[:, c]
        if model == 3:
            y = 1 - (B * (C * ((1 - x) - 0.5) + 0.5))
        else:
            y = B * (C * (x - 0.5) + 0.5)
        out[:, c] = store_trunc(y + (1e-9 if t != -3 else 0), t) if t != -3 else np.clip(y, 0, 1)
    return out


def threshold(px, p, t, model):
    lv = p["level"] / 100.0
    s = scale_of(t)
    if t != -3:
        lv = math.floor(p["level"] * s / 100.0) / s
    out = px.copy()
    if model == 2:
        if t != -3:
            ints = np.round(px * s)
            y = np.floor((299 * ints[:, 0] + 587 * ints[:, 1] + 114 * ints[:, 2]) / 1000) / s
        else:
            y = 0.299 * px[:, 0] + 0.587 * px[:, 1] + 0.114 * px[:, 2]
        r = (y > lv).astype(float)
        out[:, 0] = out[:, 1] = out[:, 2] = r
    elif model == 4:
        out[:, 0] = (px[:, 0] > lv).astype(float)
        mid = 0.5 if t == -3 else math.floor(s / 2) / s
        out[:, 1] = out[:, 2] = mid
    else:
        out = (px > lv).astype(float)
    return out


def posterize(px, p, t, model):
    n = max(2, p["levels"])
    k = np.floor(np.clip(px * n - 0.001, 0, None))
    y = np.clip(k * (255.0 / (n - 1)) / 255.0, 0, 1)
    return store_round(y, t)


def invert(px, p, t, model):
    return 1.0 - px


def exposure(px, p, t, model):
    e, off, g = p["exposure"], p["offset"], p["gamma"]
    m = math.exp(0.31 * e)
    o = abs(off)
    A = ((1 - 2 * o) * 1.16 + 2 * o * 1.033) * math.sqrt(o)
    Bv = o * 0.5 * 1.136
    Cv = (1 - Bv) * (2 * o) ** (1 / 3) * 1.2
    x = px * m
    if off > 0:
        D = 2 * (Cv + Bv - A) / Cv - 1
        E = (1 - D) / (2 * Cv)
        y = np.where(x < Cv, E * x * x + D * x + A, x + Bv)
    elif off == 0:
        y = x
    else:
        D = 2 * (Cv + Bv - A) / Cv - 1
        E = (1 - D) / (2 * Cv)
        q = D * D - 4 * E * (A - x)
        inner = (np.sqrt(np.clip(q, 0, None)) - D) / (2 * E)
        y = np.where(x <= A, 0.0, np.where(x < Bv + Cv, np.where(q < 0, 0.0, inner), x - Bv))
    y = np.clip(y, 0, 1)
    z = np.clip(np.power(y, 1.0 / g), 0, 1)
    z = np.where((off <= 0) & (x <= A), 0.0, z) if off < 0 else z
    return store_trunc(z + (1e-9 if t != -3 else 0), t)


# ---- colour kernels ---------------------------------------------------------

def hue_weight6(t, b, c):
    if 0 <= t < 0.165:
        return (1 - (t / 0.165) ** 2) * b
    if 0.165 <= t < 0.3:
        return (t - 0.165) / 0.135 * c
    if 0.3 <= t < 0.5:
        return c
    if 0.5 <= t < 0.67:
        u = (t - 0.5) / 0.17
        return (1 - u) * c + u
    if 0.67 <= t < 0.85:
        u = (t - 0.67) / 0.18
        e = 3 * u * u - 2 * u ** 3
        return e * b + (1 - e)
    return b


def hsv_sector(h, s, v):
    if s == 0:
        return [v, v, v]
    if h >= 6:
        h = 0
    i = int(h)
    f = h - i
    p, q, tt = (1 - s) * v, (1 - f * s) * v, (1 - (1 - f) * s) * v
    return [(v, tt, p), (q, v, p), (p, v, tt), (p, q, v), (tt, p, v), (v, p, q)][min(i, 5)]


def vibrance(px, p, t, model):
    V, S = p["vibrance"] / 100.0, p["saturation"] / 100.0
    out = px.copy()
    for n, (r, g, b) in enumerate(px):
        mx, mn = max(r, g, b), min(r, g, b)
        d = mx - mn
        h = 0.0
        if d != 0:
            if r == mx:
                h = (g - b) / d + (6 if g < b else 0)
            elif g == mx:
                h = (b - r) / d + 2
            else:
                h = (r - g) / d + 4
        s = 0.0 if mx == 0 else 1 - mn / mx
        if V < 0:
            K = math.sqrt(abs(V))
            O = math.sqrt(max(0.0, s ** 3 - 2 * s * s + s))
            s1 = 0.5 * K * ((O * s + s) * (1 - K) + (3 * s * s - 2 * s ** 3) * K) + s * (1 - K)
        else:
            D = 1 - math.sqrt(abs(1 - V))
            l = min(abs(h - 1), abs(h - 7)) / 3
            m = (1 - (1 - s) ** 1.5) * (1 - l)
            s1 = (m + (1 - (1 - s) ** 2.5) * l) * D + (1 - D) * s
        tt = h / 6
        if S < 0:
            f = min(max(s1, 0), 0.995)
            A = abs(S)
            poly = f ** 3 - 2 * f * f + f
            R = 0 if abs(S + 1) <= 1e-6 else f - f * poly ** (1 - A)
            a = hue_weight6(tt, 0.4 * (1 - S * S), 0.1 * (1 - S * S)) ** (0.99 * f + 0.01)
            c = f * poly ** (1 - 0.9 * A) + f
            s2 = c * (1 - math.sqrt(A)) * (1 - a) + a * R
        else:
            w = hue_weight6(tt, 0.4 - 0.09 * S * S, 0.12 - 0.04 * S * S)
            o = max(0.0, s1 ** 3 - 2 * s1 * s1 + s1) ** 1.2
            q = min(max(2.5 * s1 * s1 * S + s1, 0), 1)
            s2 = (1 - w) * q + ((o + s1) * S + (1 - S) * s1) * w
        s2 = min(max(s2, 0), 1)
        out[n] = hsv_sector(h, s2, mx)
    return np.clip(out, 0, 1)


def black_white(px, p, t, model):
    w = p["weights"]
    T = [w[0], w[5], w[1], w[3], w[2], w[4], w[0]]
    S = scale_of(t)
    out = px.copy()
    sat, hue = p["saturation"], p["hue"]
    for n, pix in enumerate(px):
        R, G, B = pix * S
        mx, mn = max(R, G, B), min(R, G, B)
        c = mx - mn
        h = 0.0
        if c > 0:
            fR, fG, fB = (mx - R) / c + 3, (mx - G) / c + 3, (mx - B) / c + 3
            if R == mx:
                h = fB - fG
            elif G == mx:
                h = fR + 2 - fB
            else:
                h = fG + 4 - fR
            if h < 0:
                h += 6
            elif h > 6:
                h -= 6
        i = int(h)
        if i >= 6:
            grey = c * T[6] + mn
        else:
            a = c * T[i] + mn
            grey = ((c * T[i + 1] + mn) - a) * (h - i) + a
        if abs(sat) <= 1e-6:
            out[n] = [grey / S] * 3
            continue
        L = grey / S
        q = L * (sat + 1) if L < 0.5 else sat + L - sat * L
        pp = 2 * L - q
        res = []
        for tt in (hue + 1 / 3, hue, hue - 1 / 3):
            if tt < 0:
                tt += 1
            if tt > 1:
                tt -= 1
            if tt < 1 / 6:
                res.append(pp + (q - pp) * 6 * tt)
            elif tt < 0.5:
                res.append(q)
            elif tt < 2 / 3:
                res.append(pp + (q - pp) * (4 - 6 * tt))
            else:
                res.append(pp)
        out[n] = res
    return store_round(out, t)


def rgb_to_xyz(c):
    v = np.where(c > 0.03928, ((c + 0.055) / 1.055) ** 2.4, c / 12.92)
    M = np.array([[41.24, 35.76, 18.05], [21.26, 71.52, 7.22], [1.93, 11.92, 95.05]])
    return v @ M.T


def xyz_to_rgb(X):
    X = X / 100.0
    M = np.array([[3.241, -1.5374, -0.4986], [-0.9692, 1.876, 0.0416], [0.0556, -0.204, 1.057]])
    v = X @ M.T
    return np.where(v > 0.00304, 1.055 * np.power(np.clip(v, 1e-12, None), 1 / 2.4) - 0.055, 12.92 * v)


def lab_inv(t):
    return t ** 3 if t ** 3 > 0.008856 else (t - 0.13793103) / 7.787


PRESETS = [("lab", 67, 32, 120), ("lab", 71, 32, 120), ("lab", 76, 13, 76), ("lab", 45, 18, -123),
           ("lab", 48, 48, -122), ("lab", 61, -59, -119), ("rgb", 234, 26, 26), ("rgb", 243, 132, 23),
           ("rgb", 249, 227, 28), ("rgb", 25, 201, 25), ("rgb", 29, 203, 234), ("rgb", 29, 53, 234),
           ("rgb", 155, 29, 234), ("rgb", 227, 24, 227), ("rgb", 172, 122, 51), ("lab", 51, 115, 115),
           ("lab", 14, 32, -110), ("lab", 46, -107, 106), ("lab", 87, 3, 120), ("lab", 70, -47, -4)]


def filter_factors(p):
    idx = p["filterColor"]
    if p["isFilter"] and 0 <= idx < 20:
        kind, a, b, c = PRESETS[idx]
        if kind == "lab":
            fy = (a + 16) / 116
            f = [lab_inv(fy + b / 500), lab_inv(fy), lab_inv(fy - c / 200)]
            return np.clip(np.array(f), 0, 1)
        rgb = np.array([a, b, c]) / 255.0
    else:
        rgb = np.array(p["color"]) / 255.0
    X = rgb_to_xyz(rgb[None, :])[0]
    return np.clip(np.array([X[0] / 95.05, X[1] / 100, X[2] / 108.9]), 0, 1)


def photo_filter(px, p, t, model):
    d = p["strength"] / 100.0
    f = filter_factors(p)
    if d == 0:
        return px.copy()
    mix = d * f + 1 - d
    rgb = px[:, :3]
    out = px.copy()
    res = np.clip(xyz_to_rgb(rgb_to_xyz(rgb) * mix), 0, 1)
    if p["preserve"]:
        Y = 0.299 * rgb[:, 0] + 0.587 * rgb[:, 1] + 0.114 * rgb[:, 2]
        for n in range(len(res)):
            r, g, b = res[n]
            cb = -0.16874 * r - 0.33126 * g + 0.5 * b
            cr = 0.5 * r - 0.41869 * g - 0.08131 * b
            y = Y[n]
            def scale(s):
                nonlocal cb, cr
                cb *= s
                cr *= s
            if y - 0.34414 * cb - 0.71414 * cr < 0:
                scale(y / (0.71414 * cr + 0.34414 * cb))
            if y - 0.34414 * cb - 0.71414 * cr > 1:
                scale((y - 1) / (0.71414 * cr + 0.34414 * cb))
            if cb < -y / 1.772:
                scale(-y / (1.772 * cb))
            if cb > (1 - y) / 1.772:
                scale((1 - y) / (1.772 * cb))
            if cr < -y / 1.402:
                scale(-y / (1.402 * cr))
            if cr > (1 - y) / 1.402:
                scale((1 - y) / (1.402 * cr))
            res[n] = [y + 1.402 * cr, y - 0.34414 * cb - 0.71414 * cr, y + 1.772 * cb]
    out[:, :3] = store_trunc(res + (1e-9 if t != -3 else 0), t)
    return out


def smooth(s):
    return 3 * s * s - 2 * s ** 3


def tone_cos(a, t):
    if a >= 0:
        c = 1 - t / 0.1 if t <= 0.1 else (t - 0.1) / 0.9
    else:
        c = 1 - t / 0.6 if t <= 0.6 else (t - 0.6) / 0.4
    return 0.125 * math.cos(c * math.pi / 2)


def tone_bump(a, t):
    if a >= 0:
        return 1 - (1 - 4 * t) ** 2 if t <= 0.25 else 1 - ((t - 0.25) / 0.75) ** 2
    return 1 - (2 * abs(t - 0.5)) ** 2


def color_balance(px, p, t, model):
    sh = [v / 100 for v in p["shadows"]]
    mid = [v / 100 for v in p["midtones"]]
    hl = [v / 100 for v in p["highlights"]]
    keep = p["preserve"]
    out = px.copy()
    for n, pix in enumerate(px):
        for i in range(3):
            if keep:
                lo = 0.4 * (max(sh) - sh[i])
                hi = 1 - 0.4 * (hl[i] - min(hl))
                A = 2 * mid[i] - max(mid) - min(mid)
            else:
                lo = -0.4 * sh[i] if sh[i] < 0 else 0
                hi = 1 - 0.4 * hl[i] if hl[i] >= 0 else 1
                A = sh[i] + 2 * mid[i] + hl[i]
            lo = min(lo, hi)
            v = pix[i]
            if v <= lo:
                o = 0.0
            elif v >= hi:
                o = 1.0
            else:
                tt = (v - lo) / (hi - lo)
                o = tt + 0.125 * A * tone_bump(A, tt) if keep else tt + A * tone_cos(A, tt)
            out[n, i] = min(max(o, 0), 1)
    return store_round(out, t)


def selective_change(x, dd, s, K, rel, S, tr, cl):
    """The new value of a channel x (0 .. S) for a range at distance dd."""
    lo = cl(tr(dd * x))
    if x / S > 0:
        hi = cl(tr((x - lo) * (1 - x / S) / (x / S) + x))
    else:
        hi = cl(tr((1 - dd) * S))
    rr = tr((1 - dd) * S)
    if not rel:
        b = tr(x - rr * s)
        f = tr((s + 1) * rr)
        tt = tr(b - f * K)
        return hi if tt > hi else max(tt, lo)
    m = min(rr, tr(hi - x))
    b = tr(x - m * s)
    f = min(rr, hi - b)
    lo2 = cl(max(b - f, lo))
    tt = tr(b - f * K)
    return hi if tt > hi else max(tt, lo2)


def selective_distances(R, G, B, S):
    mn, mx = min(R, G, B), max(R, G, B)
    d = [(S - R) + max(G, B), B + (S - min(R, G)), (S - G) + max(R, B), R + (S - min(G, B)),
         (S - B) + max(R, G), G + (S - min(R, B)), 2 * (S - mn), (S - mn) + (S - mx), 2 * mx]
    return [min(max(x / S, 0), 1) for x in d]


def selective_color(px, p, t, model):
    S = scale_of(t)
    integral = t != -3
    tr = (lambda v: math.trunc(v)) if integral else (lambda v: v)
    cl = lambda v: min(max(v, 0), S)
    rel = p["relative"]
    rng = p["ranges"]
    out = px.copy()
    for n, pix in enumerate(px):
        if model == 3:
            # CMYK: the ranges found on the RGB of the inks, the changes
            # made on 1 - ink of all four channels in turn.
            k = pix[3]
            rgb = [tr((1 - (c * (1 - k) + k)) * S) for c in pix[:3]]
            d = selective_distances(rgb[0], rgb[1], rgb[2], S)
            w = [S - (round(c * S) if integral else c * S) for c in pix]
            for r in range(9):
                if all(x == 0 for x in rng[r]) or d[r] >= 1 or d[r] < 0:
                    continue
                w = [selective_change(w[c], d[r], rng[r][c], rng[r][3], rel, S, tr, cl) for c in range(4)]
            for c in range(4):
                val = cl(w[c])
                out[n, c] = (S - math.trunc(val)) / S if integral else 1 - val
            continue
        v = [round(c * S) if integral else c for c in pix]
        d = selective_distances(v[0], v[1], v[2], S)
        w = list(v)
        for r in range(9):
            if all(x == 0 for x in rng[r]) or d[r] >= 1 or d[r] < 0:
                continue
            for c in range(3):
                w[c] += selective_change(v[c], d[r], rng[r][c], rng[r][3], rel, S, tr, cl) - v[c]
        for c in range(3):
            val = cl(w[c])
            out[n, c] = (math.trunc(val) if integral else val) / S
    return out


def gradient_solid(px, p, t, model):
    stops = sorted(p["stops"], key=lambda s: s[0])
    s = p["smoothness"] / 200.0
    pos = [st[0] for st in stops]
    cols = [np.array(st[1:4]) for st in stops]
    out = px.copy()
    for n, pix in enumerate(px):
        g = 0.299 * pix[0] + 0.587 * pix[1] + 0.114 * pix[2]
        if len(pos) == 1 or g <= pos[0]:
            c = cols[0]
        elif g >= pos[-1]:
            c = cols[-1]
        else:
            e = 1
            while e < len(pos) - 1 and not g <= pos[e]:
                e += 1
            k = e - 1
            f = (g - pos[k]) / (pos[e] - pos[k])
            m = 0.33
            tt = f / m * 0.5 if f <= m else (f - m) / (1 - m) * 0.5 + 0.5
            tt = min(max(tt, 0), 1)
            sm = smooth(tt)
            tp = s * sm + (1 - s) * tt if k % 2 == 0 else s * (2 * tt - sm) + (1 - s) * tt
            c = (1 - tp) * cols[k] + tp * cols[e]
        out[n, :3] = np.clip(c, 0, 1)
    return store_trunc(out + (1e-9 if t != -3 else 0), t)


def read_lut(path):
    """The 3D part of a .cube or .3dl text: node array [r][g][b][3], and the
    .cube domain (min, max) per channel."""
    nodes = []
    size = 0
    lo, hi = [0.0] * 3, [1.0] * 3
    ints = []
    with open(path, "r") as f:
        for raw in f:
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            tok = line.replace(",", " ").split()
            key = tok[0].upper()
            if key == "LUT_3D_SIZE":
                size = int(tok[1])
            elif key == "DOMAIN_MIN":
                lo = [float(x) for x in tok[1:4]]
            elif key == "DOMAIN_MAX":
                hi = [float(x) for x in tok[1:4]]
            elif key in ("TITLE", "LUT_1D_SIZE", "3DMESH", "MESH", "GAMMA") or key.startswith("LUT"):
                continue
            elif path.lower().endswith(".3dl"):
                vals = [int(x) for x in tok]
                if len(vals) == 3:
                    ints.append(vals)
            else:
                nodes.append([float(x) for x in tok[:3]])
    if path.lower().endswith(".3dl"):
        arr = np.array(ints, float)
        m = arr.max()
        depth = next((d for d in (8, 10, 12, 14, 16) if m <= 2 ** (d + 1) - 1), 16)
        depth = 16 if depth == 14 else depth
        arr /= 2 ** depth - 1
        n = round(len(arr) ** (1 / 3))
        grid = arr.reshape(n, n, n, 3)  # blue fastest in the file
    else:
        n = size
        arr = np.array(nodes, float).reshape(n, n, n, 3)  # red fastest in the file
        grid = np.transpose(arr, (2, 1, 0, 3))
    return grid, np.array(lo), np.array(hi)


def lut3d(px, p, t, model):
    grid, lo, hi = read_lut(p["file"])
    n = grid.shape[0]
    out = px.copy()
    x = (px[:, :3] - lo) / (hi - lo)
    x = np.clip(x, 0, 1) * (n - 1)
    base = np.minimum(np.floor(x).astype(int), n - 1)
    nxt = np.minimum(base + 1, n - 1)
    f = x - base
    for k in range(len(px)):
        r0, g0, b0 = base[k]
        r1, g1, b1 = nxt[k]
        fr, fg, fb = f[k]
        c = lambda a, b, cc: grid[(r0, r1)[a], (g0, g1)[b], (b0, b1)[cc]]
        if p["trilinear"]:
            c00 = c(0, 0, 0) + (c(1, 0, 0) - c(0, 0, 0)) * fr
            c10 = c(0, 1, 0) + (c(1, 1, 0) - c(0, 1, 0)) * fr
            c01 = c(0, 0, 1) + (c(1, 0, 1) - c(0, 0, 1)) * fr
            c11 = c(0, 1, 1) + (c(1, 1, 1) - c(0, 1, 1)) * fr
            c0 = c00 + (c10 - c00) * fg
            c1 = c01 + (c11 - c01) * fg
            v = c0 + (c1 - c0) * fb
        else:
            c000, c111 = c(0, 0, 0), c(1, 1, 1)
            if fr >= fg >= fb:
                v = c000 + (c(1, 0, 0) - c000) * fr + (c(1, 1, 0) - c(1, 0, 0)) * fg + (c111 - c(1, 1, 0)) * fb
            elif fr >= fb >= fg:
                v = c000 + (c(1, 0, 0) - c000) * fr + (c111 - c(1, 0, 1)) * fg + (c(1, 0, 1) - c(1, 0, 0)) * fb
            elif fb >= fr >= fg:
                v = c000 + (c(1, 0, 1) - c(0, 0, 1)) * fr + (c111 - c(1, 0, 1)) * fg + (c(0, 0, 1) - c000) * fb
            elif fg >= fr >= fb:
                v = c000 + (c(1, 1, 0) - c(0, 1, 0)) * fr + (c(0, 1, 0) - c000) * fg + (c111 - c(1, 1, 0)) * fb
            elif fg >= fb >= fr:
                v = c000 + (c111 - c(0, 1, 1)) * fr + (c(0, 1, 0) - c000) * fg + (c(0, 1, 1) - c(0, 1, 0)) * fb
            else:
                v = c000 + (c111 - c(0, 1, 1)) * fr + (c(0, 1, 1) - c(0, 0, 1)) * fg + (c(0, 0, 1) - c000) * fb
        out[k, :3] = v
    return store_round(out, t)


# ---- hue and saturation ------------------------------------------------------

def rgb_to_hsv255(R, G, B):
    mx, mn = max(R, G, B), min(R, G, B)
    V = mx / 2.55
    d = mx - mn
    if d <= 0:
        return 0.0, 0.0, V
    S = d * 100 / mx
    if abs(B - mx) < 1e-4:
        h = (R - G) * 60 / d + 240
    elif abs(G - mx) < 1e-4:
        h = (B - R) * 60 / d + 120
    else:
        h = (G - B) * 60 / d
    if h < 0:
        h += 360
    elif h > 360:
        h -= 360
    return h, S, V


def rgb_to_hsl255(r, g, b):
    mx, mn = max(r, g, b), min(r, g, b)
    L = (mx + mn) * 10 / 51
    d = mx - mn
    if d <= 0:
        return 0.0, 0.0, L
    S = d * 100 / (mx + mn) if L < 50 else d * 100 / (510 - mx - mn)
    h, _, _ = rgb_to_hsv255(r, g, b)
    return h, S, L


def hsl_channel(m1, m2, h):
    if h < 0:
        h += 360
    elif h > 360:
        h -= 360
    if h < 60:
        v = m1 + (m2 - m1) * h / 60
    elif h < 180:
        v = m2
    elif h < 240:
        v = m1 + (m2 - m1) * (4 - h / 60)
    else:
        v = m1
    return v * 0.0255


def hsl_to_rgb255(h, S, L):
    if S == 0:
        return [L * 255 / 100] * 3
    m2 = S * 100 + L * 100 - S * L if L >= 50 else (S + 100) * L
    m1 = 200 * L - m2
    return [hsl_channel(m1, m2, h + 120), hsl_channel(m1, m2, h), hsl_channel(m1, m2, h - 120)]


def hue_weight(c, x):
    for xx in (x, x + 2 * math.pi):
        if c[1] <= xx <= c[2]:
            return 1.0
        if c[0] <= xx < c[1]:
            return (xx - c[0]) / (c[1] - c[0])
        if c[2] < xx <= c[3]:
            return (xx - c[3]) / (c[2] - c[3])
    return 0.0


def hue_sums(ranges, x):
    sh = ss = sl = 0.0
    for k, r in enumerate(ranges[1:]):
        c = [r[3] + math.pi, r[4] + math.pi, r[5] + math.pi, r[6] + math.pi]
        if k == 0:
            c[2] += 2 * math.pi
            c[3] += 2 * math.pi
        w = hue_weight(c, x)
        sh += w * r[0]
        sl += w * r[2]
        ss += (w ** (1.05 - r[1]) if r[1] > 0 else w) * r[1]
    return sh, ss, sl


def sat_factor(s):
    s = min(max(s, -1), 1)
    return s / (1.0000001 - s) if s > 0 else s


def wrap(h):
    while h < 0:
        h += 2 * math.pi
    while h > 2 * math.pi:
        h -= 2 * math.pi
    return h


def hue_sat_rgb(v, ranges):
    m = ranges[0]
    Lm = m[2]
    v = [min(max(x + (1 - x) * Lm if Lm > 0 else x + x * Lm, 0), 1) for x in v]
    h0, S, V = rgb_to_hsv255(*(x * 255 for x in v))
    h = h0 * math.pi / 180
    s, val = S / 100, V / 100
    sumH, sumS, sumL = hue_sums(ranges, h)
    sumL = min(sumL, 1)
    s_old = s
    if sumL >= 0:
        s = min(max(s - sumL * s, 0), 1)
    elif sumL <= -1:
        s = 0
        val = min(max(val - s_old * val, 0), 1)
    else:
        tt = abs(sumL)
        q = s_old / 2
        B = (2 * (3 * q * q - 2 * q ** 3)) ** (1 / (1 - 0.75 * tt))
        s = min(max(s_old - (s_old - B) * tt, 0), 1)
        val = min(max(val - tt * s_old * val, 0), 1)
    rgb = [x * 255 for x in hsv_sector(0 if s == 0 else (h * 180 / math.pi) / 60 % 6, s, val)]
    rgb = [min(max(x / 255, 0), 1) * 255 for x in rgb]
    H, Ss, Ll = rgb_to_hsl255(*rgb)
    H = H * math.pi / 180
    ss, l = Ss / 100, Ll / 100
    H = wrap(H + sumH)
    ss = ss + sat_factor(sumS) * ss
    H = wrap(H + m[0])
    ms = m[1]
    ss = min(max(ss + (ms / (1.0000001 - ms) if ms > 0 else ms) * ss, 0), 1)
    out = hsl_to_rgb255(H * 180 / math.pi, ss * 100, l * 100)
    return [min(max(x / 255, 0), 1) for x in out]


def hue_saturation(px, p, t, model):
    out = px.copy()
    if p["colorize"]:
        Hc, Sc, Lc = 100 * p["hue"], 100 * p["sat"], p["light"]
        for n, pix in enumerate(px):
            _, _, l = rgb_to_hsl255(*(pix * 255))
            lp = l / 100
            lp = (Lc + 1) * lp if Lc <= 0 else lp + (1 - lp) * Lc
            lp = min(max(lp, 0), 1)
            out[n] = [x / 255 for x in hsl_to_rgb255(Hc, Sc, 100 * lp)]
        return store_round(out, t)
    for n, pix in enumerate(px):
        out[n] = hue_sat_rgb(list(pix), p["ranges"])
    return store_round(out, t)


def exact(px, p, t, model):
    return px.copy()


KINDS = {
    "Levels": lambda px, p, t, m: store_round(tone_channels(px, p, m, levels_map), t),
    "Curves": lambda px, p, t, m: store_round(tone_channels(px, p, m, curve_map), t),
    "BrightnessContrast": brightness_contrast,
    "Threshold": threshold,
    "Posterize": posterize,
    "Invert": invert,
    "Exposure": exposure,
    "VibranceSaturation": vibrance,
    "BlackAndWhite": black_white,
    "PhotoFilter": photo_filter,
    "ColorBalance": color_balance,
    "SelectiveColor": selective_color,
    "GradientMapSolid": gradient_solid,
    "Identity": exact,
    "LUT3D": lut3d,
    "HueSaturation": hue_saturation,
}


def main():
    job = json.loads(sys.stdin.readline())
    values = np.array([float(x) for x in sys.stdin.read().split()], float)
    ch = job["channels"]
    px = values.reshape(-1, ch)
    out = KINDS[job["kind"]](px, job.get("params", {}), job["type"], job["model"])
    sys.stdout.write("\n".join(" ".join("%.9g" % v for v in row) for row in out) + "\n")


if __name__ == "__main__":
    main()
