# Double-precision rendition of the gradient preview over the checkerboard,
# compared with widgetprobe's picture of the same library file.
# usage: gradient_preview.py WIDGETPROBE WORKDIR
import subprocess
import sys
import xml.etree.ElementTree as ET

import numpy as np
from PIL import Image

probe, work = sys.argv[1], sys.argv[2]

LIBRARY = """<?xml version="1.0" encoding="UTF-8"?>
<GradientLibrary>
 <Gradient Name="two" Id="0" Smooth="100">
  <Point Position="0" ColorEnabled="1" OpacityEnabled="1" Opacity="100" Color="0;0;0"/>
  <Point Position="1" ColorEnabled="1" OpacityEnabled="1" Opacity="100" Color="255;255;255"/>
 </Gradient>
 <Gradient Name="linear" Id="1" Smooth="0">
  <Point Position="0" ColorEnabled="1" OpacityEnabled="1" Opacity="100" Color="255;0;0"/>
  <Point Position="0.25" ColorEnabled="1" OpacityEnabled="1" Opacity="40" Color="0;255;0"/>
  <Point Position="0.7" ColorEnabled="1" OpacityEnabled="1" Opacity="75" Color="0;0;255"/>
  <Point Position="1" ColorEnabled="1" OpacityEnabled="1" Opacity="10" Color="250;240;20"/>
 </Gradient>
 <Gradient Name="split" Id="2" Smooth="60">
  <Point Position="0" ColorEnabled="1" OpacityEnabled="1" Opacity="100" Color="20;0;0"/>
  <Point Position="0.3" ColorEnabled="1" OpacityEnabled="0" Opacity="50" Color="255;128;0"/>
  <Point Position="0.55" ColorEnabled="0" OpacityEnabled="1" Opacity="30" Color="0;0;0"/>
  <Point Position="0.55" ColorEnabled="1" OpacityEnabled="1" Opacity="90" Color="10;90;200"/>
  <Point Position="1" ColorEnabled="1" OpacityEnabled="1" Opacity="80" Color="255;255;200"/>
 </Gradient>
 <Gradient Name="inner ends" Id="3" Smooth="35">
  <Point Position="0.2" ColorEnabled="1" OpacityEnabled="1" Opacity="70" Color="200;30;90"/>
  <Point Position="0.5" ColorEnabled="1" OpacityEnabled="1" Opacity="100" Color="30;200;90"/>
  <Point Position="0.8" ColorEnabled="1" OpacityEnabled="1" Opacity="55" Color="90;30;200"/>
 </Gradient>
</GradientLibrary>
"""
path = work + "/preview.gradlib"
with open(path, "w") as f:
    f.write(LIBRARY)


def columns(g, width, enabled):
    pts = []
    for p in g.findall("Point"):
        rgb = [int(x) for x in p.get("Color").split(";")]
        op = int(p.get("Opacity"))
        alpha = int(round(op * 0.01 * 65535)) >> 8
        pts.append((float(np.float32(p.get("Position"))), rgb, alpha,
                    p.get("ColorEnabled") == "1", p.get("OpacityEnabled") == "1"))
    pts.sort(key=lambda q: q[0])
    n = len(pts)
    s = int(g.get("Smooth")) * 0.01
    allc = all(q[3] for q in pts)
    allo = all(q[4] for q in pts)
    out = np.zeros((width, 4))

    def ratio(t, a, b):
        if b - a <= 0:
            return 1.0 if t > a else 0.0
        return min(max((t - a) / (b - a), 0.0), 1.0)

    def mix(u):
        return u * u * (3 - 2 * u) * s + (1 - s) * u

    v = 0
    for j in range(width):
        t = j / width
        if j == 0:
            r, gg, b = pts[0][1]
            a = pts[0][2]
        else:
            while v < n - 2 and t > pts[v + 1][0]:
                v += 1
            while v > 0 and t <= pts[v][0]:
                v -= 1
            c0, c1, o0, o1 = v, v + 1, v, v + 1
            if not allc:
                while c0 > 0 and (t <= pts[c0][0] or not pts[c0][3]):
                    c0 -= 1
                while c1 < n - 1 and (t > pts[c1][0] or not pts[c1][3]):
                    c1 += 1
            if not allo:
                while o0 > 0 and (t <= pts[o0][0] or not pts[o0][4]):
                    o0 -= 1
                while o1 < n - 1 and (t > pts[o1][0] or not pts[o1][4]):
                    o1 += 1
            mc = mix(ratio(t, pts[c0][0], pts[c1][0]))
            mo = mix(ratio(t, pts[o0][0], pts[o1][0]))
            r, gg, b = [int(min(max(pts[c0][1][k] * (1 - mc) + pts[c1][1][k] * mc, 0), 255)) for k in range(3)]
            a = int(min(max(pts[o0][2] * (1 - mo) + pts[o1][2] * mo, 0), 255))
        if not enabled:
            k = int(((r * 11 + gg * 16 + b * 5) // 32) * 0.8) + 51
            r = gg = b = k
        out[j] = (r, gg, b, a)
    return out


failures = 0
root = ET.parse(path).getroot()
for index, g in enumerate(root.findall("Gradient")):
    for (w, h) in ((203, 17), (64, 9)):
        for enabled in (True, False):
            png = "%s/preview_%d_%d_%d.png" % (work, index, w, int(enabled))
            cmd = [probe, "gradient", path, str(index), str(w), str(h), png]
            if not enabled:
                cmd.append("--disabled")
            subprocess.run(cmd, check=True)
            got = np.asarray(Image.open(png).convert("RGBA")).astype(np.float64)
            cols = columns(g, w - 2, enabled)
            ys, xs = np.mgrid[0:h, 0:w]
            checker = np.where(((xs % 8) < 4) == ((ys % 8) < 4), 192.0, 255.0)
            want = np.zeros((h, w, 3))
            for k in range(3):
                want[:, :, k] = 128.0  # dark grey outline
            inner = (slice(1, h - 1), slice(1, w - 1))
            a = cols[:, 3] / 255.0
            for k in range(3):
                want[inner + (k,)] = cols[:, k][None, :] * a[None, :] + checker[inner] * (1 - a[None, :])
            diff = np.abs(got[:, :, :3] - want).max()
            if diff > 2.0:
                failures += 1
                y, x, c = np.unravel_index(np.argmax(np.abs(got[:, :, :3] - want)), want.shape)
                print("gradient %d %dx%d enabled=%s: max difference %.2f at (%d,%d,%d): got %d want %.2f"
                      % (index, w, h, enabled, diff, x, y, c, got[y, x, c], want[y, x, c]))
sys.exit(1 if failures else 0)
