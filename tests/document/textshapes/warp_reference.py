#!/usr/bin/python3
"""Reference point mapping of the text warp styles in double precision.

Written from the description of the warp geometry (style mappings, the
distortion layers and their composition), independently of the C++ code, so
that the tests compare the single-precision implementation with it.

Usage: warp_reference.py IN OUT
IN holds one case per line: style orientation bend hdist vdist left top right
bottom x y. OUT receives one line "x' y'" per case.
"""
import math
import sys

PI = math.pi
HALF_PI = PI / 2

SIDES, COLUMNS = 0, 1
GENERIC, SHELL = 0, 1
# style -> (path method, shell sign, vertical layer)
STYLES = {
    1: (GENERIC, 0, SIDES), 2: (GENERIC, 0, SIDES), 3: (GENERIC, 0, SIDES),
    4: (GENERIC, 0, SIDES), 5: (GENERIC, 0, SIDES), 6: (SHELL, -1, COLUMNS),
    7: (SHELL, 1, COLUMNS), 8: (GENERIC, 0, SIDES), 9: (GENERIC, 0, COLUMNS),
    10: (GENERIC, 0, SIDES), 11: (GENERIC, 0, SIDES), 12: (GENERIC, 0, COLUMNS),
    13: (GENERIC, 0, SIDES), 14: (GENERIC, 0, COLUMNS), 15: (GENERIC, 0, COLUMNS),
}


def clamp01(v):
    return min(1.0, max(0.0, v))


def clamp11(v):
    return min(1.0, max(-1.0, v))


def lerp(a, b, u):
    return (a[0] * (1 - u) + b[0] * u, a[1] * (1 - u) + b[1] * u)


def lerp1(a, b, u):
    return a * (1 - u) + b * u


def mid(a, b):
    return ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def mul(a, s):
    return (a[0] * s, a[1] * s)


def bias(u, d):
    c = abs(d) / 100.0 * 0.25
    q = u * u if d < 0 else clamp01(2 * u - u * u)
    return (1 - c) * u + c * q


class Warp:
    def __init__(self, style, orient, bend, hd, vd, l, t, r, b):
        self.style, self.h = style, orient == 0
        self.bend, self.hd, self.vd = bend, hd, vd
        self.B, self.Dh, self.Dv = bend / 100, hd / 100, vd / 100
        self.hw, self.hh = (r - l) / 2, (b - t) / 2
        self.cx, self.cy = l + self.hw, t + self.hh
        self.l, self.r = self.cx - self.hw, self.cx + self.hw
        self.t, self.b = self.cy - self.hh, self.cy + self.hh
        self.a = abs(self.B) * HALF_PI
        self.k = HALF_PI - self.a
        self.m, self.o = math.cos(self.k), math.sin(self.k)
        self.method, self.sign, self.vlayer = STYLES[style]

    def nx(self, x):
        return (x - self.cx) / self.hw

    def ny(self, y):
        return (y - self.cy) / self.hh

    def fx(self, x):
        return (self.nx(x) + 1) * 0.5

    def fy(self, y):
        return (self.ny(y) + 1) * 0.5

    def R(self):
        return (self.hw if self.h else self.hh) / self.m

    # ---- layers
    def columns(self, p, I):
        if self.hd == 0:
            return I(p)
        u = bias(clamp01(self.fx(p[0])), self.hd)
        xa = lerp1(self.l, self.r, u)
        N = clamp11(self.nx(p[0]))
        m0 = mid(I((p[0], self.t)), I((p[0], self.b)))
        ma = mid(I((xa, self.t)), I((xa, self.b)))
        return add(m0, mul(sub(I((xa, p[1])), ma), 1 + self.Dh * N))

    def sides(self, p, I):
        if self.hd == 0:
            return I(p)
        ctl, ctr = I((self.l, self.t)), I((self.r, self.t))
        cbl, cbr = I((self.l, self.b)), I((self.r, self.b))
        s, t = clamp01(self.fx(p[0])), clamp01(self.fy(p[1]))
        G, E = sub(cbl, ctl), sub(ctr, cbr)
        yt = lerp1(self.t, self.b, t)
        Lp, Rp = I((self.l, yt)), I((self.r, yt))
        Ll, Rl = lerp(ctl, cbl, t), lerp(ctr, cbr, t)
        term = add(add(mul(add(mul(G, (1 - s) / 2), mul(E, s / 2)), 1 - 2 * t),
                       mul(sub(Rp, Rl), s)), mul(sub(Ll, Lp), 1 - s))
        return add(I(p), mul(term, self.Dh))

    def topbottom(self, p, I):
        if self.vd == 0:
            return I(p)
        ctl, ctr = I((self.l, self.t)), I((self.r, self.t))
        cbl, cbr = I((self.l, self.b)), I((self.r, self.b))
        t, s = clamp11(self.fy(p[1])), clamp11(self.fx(p[0]))
        Et, Eb = sub(ctr, ctl), sub(cbl, cbr)
        Tp = I(lerp((self.l, self.t), (self.r, self.t), s))
        Bp = I(lerp((self.l, self.b), (self.r, self.b), s))
        Tl, Bl = lerp(ctl, ctr, s), lerp(cbl, cbr, s)
        term = add(add(mul(add(mul(Et, (1 - t) / 2), mul(Eb, t / 2)), 1 - 2 * s),
                       mul(sub(Bp, Bl), t)), mul(sub(Tl, Tp), 1 - t))
        return add(I(p), mul(term, self.Dv))

    def rows(self, p, I):
        if self.vd == 0:
            return I(p)
        u = bias(clamp11(self.fy(p[1])), self.vd)
        ya = lerp1(self.t, self.b, u)
        N = clamp11(self.ny(p[1]))
        m0 = mid(I((self.l, p[1])), I((self.r, p[1])))
        ma = mid(I((self.l, ya)), I((self.r, ya)))
        return add(m0, mul(sub(I((p[0], ya)), ma), 1 + self.Dv * N))

    def shellrows(self, p, I):
        if self.vd == 0:
            return I(p)
        Wl, Wr, W = I((self.l, p[1])), I((self.r, p[1])), I(p)
        w, s = clamp11(self.nx(p[0])), clamp01(self.fx(p[0]))
        ny = self.ny(p[1])
        return add(add(W, mul(sub(Wr, Wl), 0.5 * w * ny * self.Dv)),
                   mul(sub(lerp(Wl, Wr, s), W), self.sign * self.Dv))

    def map(self, p):
        F = self.style_map
        if self.h:
            if self.method == SHELL:
                return self.columns(p, lambda q: self.shellrows(q, F))
            return self.columns(p, lambda q: self.topbottom(q, F))
        V = lambda q: self.rows(q, F)
        if self.vlayer == SIDES:
            return self.sides(p, V)
        return self.columns(p, V)

    # ---- styles
    def style_map(self, p):
        if self.bend == 0:
            return p
        return getattr(self, "s%d" % self.style)(p)

    def s1(self, p):  # Arc
        x, y = p
        R, a, o = self.R(), self.a, self.o
        if self.h:
            if self.B <= 0:
                th = (self.cx - x) * a / self.hw + HALF_PI
                C = y - self.t + R
                return (self.cx + C * math.cos(th), self.t - o * R + C * math.sin(th))
            th = (x - self.cx) * a / self.hw - HALF_PI
            C = self.b - y + R
            return (self.cx + C * math.cos(th), self.b + o * R + C * math.sin(th))
        if self.B <= 0:
            th = (y - self.cy) * a / self.hh
            C = x - self.l + R
            return (self.l - o * R + C * math.cos(th), self.cy + C * math.sin(th))
        th = (self.cy - y) * a / self.hh - PI
        C = self.r - x + R
        return (self.r + o * R + C * math.cos(th), self.cy + C * math.sin(th))

    def s2(self, p):  # ArcLower
        x, y = p
        R, a, o = self.R(), self.a, self.o
        if self.h:
            t = self.fy(y)
            if self.B <= 0:
                th = (x - self.cx) * a / self.hw - HALF_PI
                Ey = self.b + o * R + R * math.sin(th)
            else:
                th = (self.cx - x) * a / self.hw + HALF_PI
                Ey = self.b - o * R + R * math.sin(th)
            return ((1 - t) * x + t * (self.cx + R * math.cos(th)), (1 - t) * self.t + t * Ey)
        s = self.fx(x)
        if self.B <= 0:
            th = (self.cy - y) * a / self.hh - PI
            Ex = self.r + o * R + R * math.cos(th)
        else:
            th = (y - self.cy) * a / self.hh
            Ex = self.r - o * R + R * math.cos(th)
        return ((1 - s) * self.l + s * Ex, (1 - s) * y + s * (self.cy + R * math.sin(th)))

    def s3(self, p):  # ArcUpper
        x, y = p
        R, a, o = self.R(), self.a, self.o
        if self.h:
            T = 1 - self.fy(y)
            if self.B <= 0:
                th = (self.cx - x) * a / self.hw + HALF_PI
                Ey = self.t - o * R + R * math.sin(th)
            else:
                th = (x - self.cx) * a / self.hw - HALF_PI
                Ey = self.t + o * R + R * math.sin(th)
            return ((1 - T) * x + T * (self.cx + R * math.cos(th)), (1 - T) * self.b + T * Ey)
        S = 1 - self.fx(x)
        if self.B <= 0:
            th = (y - self.cy) * a / self.hh
            Ex = self.l - o * R + R * math.cos(th)
        else:
            th = (self.cy - y) * a / self.hh - PI
            Ex = self.l + o * R + R * math.cos(th)
        return ((1 - S) * self.r + S * Ex, (1 - S) * y + S * (self.cy + R * math.sin(th)))

    def s4(self, p):  # Arch
        x, y = p
        R, a, o = self.R(), self.a, self.o
        if self.h:
            if self.B <= 0:
                th = (self.cx - x) * a / self.hw + HALF_PI
                return (self.cx + R * math.cos(th), y - o * R + R * math.sin(th))
            th = (x - self.cx) * a / self.hw - HALF_PI
            return (self.cx + R * math.cos(th), y + o * R + R * math.sin(th))
        if self.B <= 0:
            th = (y - self.cy) * a / self.hh
            return (x - o * R + R * math.cos(th), self.cy + R * math.sin(th))
        th = (self.cy - y) * a / self.hh - PI
        return (x + o * R + R * math.cos(th), self.cy + R * math.sin(th))

    def s5(self, p):  # Bulge
        x, y = p
        R, a, o = self.R(), self.a, self.o
        if self.h:
            T = 1 - self.fy(y)
            if self.B <= 0:
                th = (self.cx - x) * a / self.hw + HALF_PI
                yy = T * (R * math.sin(th) + self.t - o * R) + (1 - T) * (R * math.sin(-th) + self.b + o * R)
            else:
                th = (x - self.cx) * a / self.hw - HALF_PI
                yy = T * (R * math.sin(th) + self.t + o * R) + (1 - T) * (R * math.sin(-th) + self.b - o * R)
            return (self.cx + R * math.cos(th), yy)
        S = 1 - self.fx(x)
        if self.B <= 0:
            th = (y - self.cy) * a / self.hh
            ph = -th - PI
            xx = S * (R * math.cos(th) + self.l - o * R) + (1 - S) * (R * math.cos(ph) + self.r + o * R)
        else:
            th = (self.cy - y) * a / self.hh - PI
            ph = -th - PI
            xx = S * (R * math.cos(th) + self.l + o * R) + (1 - S) * (R * math.cos(ph) + self.r - o * R)
        return (xx, S * (self.cy + R * math.sin(th)) + (1 - S) * (self.cy + R * math.sin(ph)))

    def ease(self, n, upper):
        d = clamp01(1 - (n + 1) * 0.5) if upper else clamp01((n + 1) * 0.5)
        e = d ** 1.25
        e = e * self.B + (1 - self.B) * d
        q = e ** 0.25
        f = clamp01((q ** 3 - 2 * q * q + q) * 6.75)
        a = self.a * (1 - f)
        k = HALF_PI - a
        return e, a, k

    @staticmethod
    def Mof(t):
        W = (1 - t) ** 0.625
        return W ** 3 - 2 * W * W + W

    def s6(self, p):  # ShellLower
        x, y = p
        h = abs(self.B)
        if self.h:
            if self.B <= 0:
                R = self.R()
                th = (x - self.cx) * self.a / self.hw - HALF_PI
                t = clamp01(self.fy(y))
                K = h * t ** 3 + (1 - h) * t
                side = -self.hh if self.cx > x else self.hh
                return (x + K * (self.cx + R * math.cos(th) - x) + side * h * abs(self.nx(x)) * 2 * self.Mof(t),
                        y + K * (self.o * R + R * math.sin(th)))
            F, a, k = self.ease(self.ny(y), False)
            th = (self.cx - x) * a / self.hw + HALF_PI
            R = self.hw / math.cos(k)
            K2 = 2 * self.hh + R
            return ((1 - F) * x + F * (self.cx + K2 * math.cos(th)),
                    (1 - F) * self.t + F * (self.t - R * math.sin(k) + K2 * math.sin(th)))
        if self.B <= 0:
            R = self.R()
            th = (self.cy - y) * self.a / self.hh - PI
            s = clamp01(self.fx(x))
            K = h * s ** 3 + (1 - h) * s
            side = -self.hw if self.cy > y else self.hw
            return (x + K * (self.o * R + R * math.cos(th)),
                    y + K * (self.cy + R * math.sin(th) - y) + side * h * abs(self.ny(y)) * 2 * self.Mof(s))
        F, a, k = self.ease(self.nx(x), False)
        th = (y - self.cy) * a / self.hh
        R = self.hh / math.cos(k)
        K2 = 2 * self.hw + R
        return ((1 - F) * self.l + F * (self.l - R * math.sin(k) + K2 * math.cos(th)),
                (1 - F) * y + F * (self.cy + K2 * math.sin(th)))

    def s7(self, p):  # ShellUpper
        x, y = p
        h = abs(self.B)
        if self.h:
            if self.B <= 0:
                R = self.R()
                th = (self.cx - x) * self.a / self.hw + HALF_PI
                T = clamp01(1 - self.fy(y))
                K = h * T ** 3 + (1 - h) * T
                side = -self.hh if self.cx > x else self.hh
                return (x + K * (self.cx + R * math.cos(th) - x) + side * h * abs(self.nx(x)) * 2 * self.Mof(T),
                        y + K * (R * math.sin(th) - self.o * R))
            G, a, k = self.ease(self.ny(y), True)
            th = (x - self.cx) * a / self.hw - HALF_PI
            R = self.hw / math.cos(k)
            K2 = 2 * self.hh + R
            return ((1 - G) * x + G * (self.cx + K2 * math.cos(th)),
                    (1 - G) * self.b + G * (self.b + R * math.sin(k) + K2 * math.sin(th)))
        if self.B <= 0:
            R = self.R()
            th = (y - self.cy) * self.a / self.hh
            S = clamp01(1 - self.fx(x))
            K = h * S ** 3 + (1 - h) * S
            side = -self.hw if self.cy > y else self.hw
            return (x + K * (R * math.cos(th) - self.o * R),
                    y + K * (self.cy + R * math.sin(th) - y) + side * h * abs(self.ny(y)) * 2 * self.Mof(S))
        G, a, k = self.ease(self.nx(x), True)
        th = (self.cy - y) * a / self.hh - PI
        R = self.hh / math.cos(k)
        K2 = 2 * self.hw + R
        return ((1 - G) * self.r + G * (self.r + R * math.sin(k) + K2 * math.cos(th)),
                (1 - G) * y + G * (self.cy + K2 * math.sin(th)))

    def s8(self, p):  # Flag
        x, y = p
        if self.h:
            return (x, y - math.sin((x - self.l) / self.hw * PI) * self.hh * 1.2 * self.B)
        return (x - math.sin((y - self.t) / self.hh * PI) * self.hw * 1.15 * self.B, y)

    @staticmethod
    def profile(T, lo, hi):
        if T <= 0.334:
            return (1 - T / 0.334) * lo + T / 0.334
        w = (1 - T) / 0.666
        return (1 - w) * hi + w

    def s9(self, p):  # Wave
        x, y = p
        if self.h:
            up = (self.B > 0 and x >= self.cx) or (self.B < 0 and x < self.cx)
            lo, hi = (0.0, 0.025) if up else (0.025, 0.0)
            T = self.fy(y)
            if self.B < 0:
                T = 1 - T
            if (x - self.l) / self.hw > 1:
                T = 1 - T
            v = self.profile(T, lo, hi)
            return (x, y + math.sin((x - self.l) / self.hw * PI) * self.hh * 0.475 * self.B * math.sin(v * HALF_PI))
        m = self.fx(x)
        if self.B < 0:
            m = 1 - m
        up = (self.B > 0 and y < self.cy) or (self.B < 0 and y >= self.cy)
        lo, hi = (0.0, 0.025) if up else (0.025, 0.0)
        if (y - self.t) / self.hh > 1:
            m = 1 - m
        v = self.profile(m, lo, hi)
        return (x + math.sin((y - self.t) / self.hh * PI) * self.hw * 0.475 * self.B * math.sin(v * HALF_PI), y)

    def s10(self, p):  # Fish
        x, y = p
        if self.h:
            A = math.sin((x - self.l) / self.hw * PI) * self.hh * 1.15 * self.B
            t = self.fy(y)
            return (x, (self.t - A) * (1 - t) + (self.b + A) * t)
        A = math.sin((y - self.t) / self.hh * PI) * self.hw * 1.15 * self.B
        s = self.fx(x)
        return ((self.l - A) * (1 - s) + (self.r + A) * s, y)

    def s11(self, p):  # Rise
        x, y = p
        if self.h:
            q = (x - self.l) / self.hw
            return (x, y + self.B * (0.5 * self.hh * math.sin(q * PI) + 4 * self.hh * (1 - q / 2)))
        q = (y - self.t) / self.hh
        return (x + self.B * (0.5 * self.hw * math.sin(q * PI) + 4 * self.hw * (1 - q / 2)), y)

    def s12(self, p):  # Fisheye
        x, y = p
        dy, dx = y - self.cy, x - self.cx
        h = 1 - abs(dy / self.hh)
        h = h + (1 - h) * 0.025
        g = 1 - abs(dx / self.hw)
        g = g + (1 - g) * 0.025
        return (x + math.sin(h * HALF_PI) * self.B * dx * g, y + math.sin(g * HALF_PI) * self.B * dy * h)

    def s13(self, p):  # Inflate
        x, y = p
        t, s = self.fy(y), self.fx(x)
        bx = math.sin(t * PI) * self.hw * 0.5 * self.B
        by = math.sin(s * PI) * self.hh * 0.5 * self.B
        return ((x - bx) * (1 - s) + (x + bx) * s, (y - by) * (1 - t) + (y + by) * t)

    def s14(self, p):  # Squeeze
        x, y = p
        r = self.B if self.h else -self.B
        t, s = self.fy(y), self.fx(x)
        bx = math.sin(t * PI) * self.hw * 0.5 * r
        by = math.sin(s * PI) * self.hh * 0.5 * r
        return ((x + bx) * (1 - s) + (x - bx) * s, (y - by) * (1 - t) + (y + by) * t)

    def s15(self, p):  # Twist
        x, y = p
        dx, dy = x - self.cx, y - self.cy
        phi = (1 - abs(dy / self.hh)) * (self.B * 0.5) * (1 - abs(dx / self.hw)) * HALF_PI
        return (self.cx + dx * math.cos(phi) - dy * math.sin(phi), self.cy + dx * math.sin(phi) + dy * math.cos(phi))


def main():
    out = []
    with open(sys.argv[1]) as f:
        for line in f:
            v = line.split()
            if not v:
                continue
            style, orient, bend, hd, vd = (int(x) for x in v[:5])
            l, t, r, b, x, y = (float(x) for x in v[5:])
            p = Warp(style, orient, bend, hd, vd, l, t, r, b).map((x, y))
            out.append("%.9f %.9f" % p)
    with open(sys.argv[2], "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
