#!/usr/bin/env python3
"""Double-precision reference of SVG path data for the path parser tests.

Reads a JSON list of path data strings on stdin and writes a JSON list with,
for each, whether the whole data was read ("ok"), the current point at the
end ("end") and every subpath sampled densely on its exact geometry
("subpaths": lists of [x, y]). The grammar is SVG 1.1's path BNF; an error
keeps the commands before it. Arcs are evaluated on the ellipse itself from
the endpoint-to-centre conversion of the SVG implementation notes (F.6.5,
F.6.6: radii scaled up when they cannot span the chord, zero radii give a
line, equal end points nothing), never through curve approximations.
"""
import json
import math
import re
import sys

NUMBER = re.compile(r"[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?")
ARGS = {"M": 2, "L": 2, "H": 1, "V": 1, "C": 6, "S": 4, "Q": 4, "T": 2, "A": 7, "Z": 0}
SAMPLES = 400


class Scanner:
    def __init__(self, text):
        self.t = text
        self.i = 0

    def wsp(self):
        while self.i < len(self.t) and self.t[self.i] in " \t\r\n":
            self.i += 1

    def comma_wsp(self):
        self.wsp()
        if self.i < len(self.t) and self.t[self.i] == ",":
            self.i += 1
            self.wsp()

    def number(self):
        m = NUMBER.match(self.t, self.i)
        if not m:
            return None
        self.i = m.end()
        return float(m.group(0))

    def flag(self):
        if self.i < len(self.t) and self.t[self.i] in "01":
            self.i += 1
            return self.t[self.i - 1] == "1"
        return None

    def at_number(self):
        return NUMBER.match(self.t, self.i) is not None


def arc_points(p1, p2, rx, ry, phi_deg, large, sweep):
    if p1 == p2:
        return []
    rx, ry = abs(rx), abs(ry)
    if rx == 0 or ry == 0:
        return [line(p1, p2, k / SAMPLES) for k in range(1, SAMPLES + 1)]
    phi = math.radians(phi_deg)
    c, s = math.cos(phi), math.sin(phi)
    dx, dy = (p1[0] - p2[0]) / 2, (p1[1] - p2[1]) / 2
    x1 = c * dx + s * dy
    y1 = -s * dx + c * dy
    lam = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry)
    if lam > 1:
        rx *= math.sqrt(lam)
        ry *= math.sqrt(lam)
    num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1
    den = rx * rx * y1 * y1 + ry * ry * x1 * x1
    coef = math.sqrt(max(0.0, num / den))
    if large == sweep:
        coef = -coef
    cx1 = coef * rx * y1 / ry
    cy1 = -coef * ry * x1 / rx
    cx = c * cx1 - s * cy1 + (p1[0] + p2[0]) / 2
    cy = s * cx1 + c * cy1 + (p1[1] + p2[1]) / 2

    def angle(ux, uy, vx, vy):
        a = math.atan2(ux * vy - uy * vx, ux * vx + uy * vy)
        return a

    theta1 = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry)
    dtheta = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry)
    if not sweep and dtheta > 0:
        dtheta -= 2 * math.pi
    elif sweep and dtheta < 0:
        dtheta += 2 * math.pi
    pts = []
    for k in range(1, SAMPLES + 1):
        t = theta1 + dtheta * k / SAMPLES
        ex, ey = rx * math.cos(t), ry * math.sin(t)
        pts.append((c * ex - s * ey + cx, s * ex + c * ey + cy))
    pts[-1] = p2
    return pts


def line(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def cubic(p0, p1, p2, p3):
    out = []
    for k in range(1, SAMPLES + 1):
        t = k / SAMPLES
        u = 1 - t
        out.append(tuple(u * u * u * p0[i] + 3 * u * u * t * p1[i] + 3 * u * t * t * p2[i] + t * t * t * p3[i]
                         for i in range(2)))
    return out


def quad(p0, p1, p2):
    out = []
    for k in range(1, SAMPLES + 1):
        t = k / SAMPLES
        u = 1 - t
        out.append(tuple(u * u * p0[i] + 2 * u * t * p1[i] + t * t * p2[i] for i in range(2)))
    return out


def evaluate(data):
    sc = Scanner(data)
    subpaths = []
    cur = (0.0, 0.0)
    start = (0.0, 0.0)
    last_c2 = None  # reflected control of S
    last_q = None   # reflected control of T
    closed = False
    sc.wsp()
    first = True
    ok = True
    while True:
        sc.wsp()
        if sc.i >= len(sc.t):
            break
        letter = sc.t[sc.i]
        if letter.upper() not in ARGS or (first and letter not in "Mm"):
            ok = False
            break
        sc.i += 1
        first = False
        cmd = letter.upper()
        rel = letter.islower()
        if cmd == "Z":
            if subpaths:
                subpaths[-1].extend(line(cur, start, k / SAMPLES) for k in range(1, SAMPLES + 1))
            cur = start
            closed = True
            last_c2 = last_q = None
            continue
        repeat = 0
        while True:
            sc.wsp()
            if repeat > 0:
                if not sc.at_number():
                    break
            args = []
            bad = False
            for n in range(ARGS[cmd]):
                if n > 0:
                    sc.comma_wsp()
                if cmd == "A" and n in (3, 4):
                    v = sc.flag()
                else:
                    v = sc.number()
                if v is None:
                    bad = True
                    break
                args.append(v)
            if bad:
                ok = False
                break
            sc.comma_wsp()
            ox, oy = (cur if rel else (0.0, 0.0))
            if closed and not (cmd == "M" and repeat == 0):
                subpaths.append([start])
            closed = False
            kind = cmd if not (cmd == "M" and repeat > 0) else "L"
            seg = []
            new_c2 = new_q = None
            if kind == "M":
                cur = start = (ox + args[0], oy + args[1])
                subpaths.append([cur])
            elif kind == "L":
                end = (ox + args[0], oy + args[1])
                seg = [line(cur, end, k / SAMPLES) for k in range(1, SAMPLES + 1)]
                cur = end
            elif kind == "H":
                end = (ox + args[0], cur[1])
                seg = [line(cur, end, k / SAMPLES) for k in range(1, SAMPLES + 1)]
                cur = end
            elif kind == "V":
                end = (cur[0], oy + args[0])
                seg = [line(cur, end, k / SAMPLES) for k in range(1, SAMPLES + 1)]
                cur = end
            elif kind in "CS":
                if kind == "C":
                    c1 = (ox + args[0], oy + args[1])
                    rest = args[2:]
                else:
                    c1 = (2 * cur[0] - last_c2[0], 2 * cur[1] - last_c2[1]) if last_c2 else cur
                    rest = args
                c2 = (ox + rest[0], oy + rest[1])
                end = (ox + rest[2], oy + rest[3])
                seg = cubic(cur, c1, c2, end)
                cur = end
                new_c2 = c2
            elif kind in "QT":
                if kind == "Q":
                    c1 = (ox + args[0], oy + args[1])
                    end = (ox + args[2], oy + args[3])
                else:
                    c1 = (2 * cur[0] - last_q[0], 2 * cur[1] - last_q[1]) if last_q else cur
                    end = (ox + args[0], oy + args[1])
                seg = quad(cur, c1, end)
                cur = end
                new_q = c1
            elif kind == "A":
                end = (ox + args[5], oy + args[6])
                seg = arc_points(cur, end, args[0], args[1], args[2], args[3], args[4])
                cur = end
            last_c2, last_q = new_c2, new_q
            if seg:
                subpaths[-1].extend(seg)
            repeat += 1
        if not ok:
            break
    return {"ok": ok, "end": list(cur), "subpaths": [[list(p) for p in s] for s in subpaths]}


def main():
    cases = json.load(sys.stdin)
    json.dump([evaluate(c) for c in cases], sys.stdout)


if __name__ == "__main__":
    main()
