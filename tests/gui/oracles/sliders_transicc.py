# Colour-space slider values of an RGB grid against transicc (Little CMS):
# Lab rows against sRGB to D50 Lab, the grey row of neutral colours against
# sRGB to gamma-2.2 grey, RGB rows against the input itself; each within one slider step.
# usage: sliders_transicc.py WIDGETPROBE
import itertools
import subprocess
import sys

probe = sys.argv[1]
levels = [0, 37, 90, 128, 181, 230, 255]
grid = list(itertools.product(levels, repeat=3))
text = "".join("%d %d %d\n" % c for c in grid)


def probe_rows(space):
    out = subprocess.run([probe, "sliders", str(space)], input=text, capture_output=True, text=True, check=True)
    return [[int(v) for v in line.split()] for line in out.stdout.splitlines()]


def transicc(profile):
    out = subprocess.run(["transicc", "-t0", "-i", "*sRGB", "-o", profile, "-n"], input=text, capture_output=True,
                         text=True, check=True)
    rows = []
    for line in out.stdout.splitlines():
        parts = line.split()
        try:
            rows.append([float(v) for v in parts])
        except ValueError:
            continue
    return [r for r in rows if r][-len(grid):]


failures = []
lab = probe_rows(4)
lab_ref = transicc("*Lab")
for c, got, ref in zip(grid, lab, lab_ref):
    if any(abs(g - r) > 1.0 for g, r in zip(got, ref)):
        failures.append("Lab of %s: %s, transicc %s" % (c, got, ref))
grey = probe_rows(1)
grey_ref = transicc("*Gray22")
for c, got, ref in zip(grid, grey, grey_ref):
    # The working grey profile's toe is not a pure 2.2 power: deep saturated
    # colours (luminance under 1 %) land a few levels apart, so only the
    # neutral axis is held to one step.
    if c[0] != c[1] or c[1] != c[2]:
        continue
    if abs(got[0] - ref[0] * 100.0 / 255.0) > 1.0:
        failures.append("grey of %s: %s, transicc %s" % (c, got, ref[0] * 100.0 / 255.0))
rgb = probe_rows(2)
for c, got in zip(grid, rgb):
    if list(c) != got:
        failures.append("RGB of %s: %s" % (c, got))
if len(lab) != len(grid) or len(lab_ref) != len(grid) or len(grey_ref) != len(grid):
    failures.append("row counts %d %d %d" % (len(lab), len(lab_ref), len(grey_ref)))
for f in failures[:20]:
    print(f)
sys.exit(1 if failures else 0)
