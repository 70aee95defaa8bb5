#!/usr/bin/env python3
"""Runs the colour engine's transform tests against transicc with their
reports on and prints, per sample type and per kind of profile (matrix-shaper,
gray, table-based, Lab), the worst Delta E and 8-bit level difference with the
pair of each worst case, and how many profiles were compared and scanned.

Usage: scripts/cmm-oracle-summary.py [BUILD_DIR]   (default: build)
The encodings with flat ends (Cineon log, extended sRGB), whose levels the
tests do not compare, are left out of the level figures."""
import re, subprocess, sys, os, collections
source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(source, "build"))
env = dict(os.environ, ZORPA_PROBE_REPORT="1", ZORPA_XFORM_REPORT="1", QT_QPA_PLATFORM="offscreen")
out = subprocess.run([build + "/tests/cmm/test_cmm",
                      "--gtest_filter=CmmprobeOracle.*:XFormOracle.*"],
                     env=env, capture_output=True, text=True).stdout
info = {}
def kind(p):
    if p.startswith("*"):
        return {"*Lab": "Lab", "*CMYK": "lut", "*sRGB": "shaper"}.get(p, "other")
    if p not in info:
        path = p if p.startswith("/") else source + "/tests/corpus/icc/" + p
        r = subprocess.run([build + "/tests/tools/cmmprobe/cmmprobe", "info", path], capture_output=True, text=True).stdout
        tags = set(re.findall(r"^tag (\S+)", r, re.M))
        cls = re.search(r"^class (\S+)", r, re.M)
        cs = re.search(r"^colorspace (\S+)", r, re.M)
        if cls and cls.group(1) == "link": k = "link"
        elif cs and cs.group(1) == "GRAY": k = "gray"
        elif "A2B0" in tags or "A2B1" in tags: k = "lut"
        elif "rTRC" in tags: k = "shaper"
        else: k = "other"
        info[p] = k
    return info[p]
worst = collections.defaultdict(lambda: [(-1, ""), (-1, "")])
profiles = set()
probe = re.compile(r"^(\S+) -> (\S+) intent (\d) bpc (\d) (8-bit|16-bit|float) (stages|precalculated)\s+max ([\d.]+) mean [\d.]+ levels (\d+)")
xf = re.compile(r"^(\S+)\s+(\S+)\s+(?:i(\d) b(\d) )?p(\d) max ([\d.]+) mean [\d.]+(?: levels (\d+))?")
for line in out.splitlines():
    m = probe.match(line)
    if m:
        src, dst, it, bpc, typ, mode, de, lv = m.groups()
        de, lv = float(de), int(lv)
    else:
        m = xf.match(line)
        if not m:
            continue
        src, dst, it, bpc, p, de, lv = m.groups()
        typ, mode = "16-bit", "precalculated" if p == "1" else "stages"
        it, bpc = it or "1", bpc or "0"  # the display scan: relative, no compensation
        de, lv = float(de), int(lv or 0)
    norm = lambda x: x if x.startswith("*") else os.path.realpath(x if x.startswith("/") else source + "/tests/corpus/icc/" + x)
    profiles.update(norm(x) for x in (src, dst) if not x.startswith("*"))
    flat = any(("Cineon" in x or x.endswith("esrgb.icc")) for x in (src, dst))
    kinds = {kind(src), kind(dst)}
    cat = "link" if "link" in kinds else "gray" if "gray" in kinds else "lut" if "lut" in kinds else \
          "Lab" if "Lab" in kinds else "shaper"
    what = f"{src} -> {dst} i{it} b{bpc}"
    for key in ((typ, mode), ("path " + cat, mode)):
        w = worst[key]
        if typ == "8-bit":
            if not flat and lv > w[1][0]: w[1] = (lv, what)
        else:
            if de > w[0][0]: w[0] = (de, what)
for key in sorted(worst):
    (de, dw), (lv, lw) = worst[key]
    s = " ".join(key)
    if de >= 0: print(f"{s:28s} worst dE {de:.4f}  {dw}")
    if lv >= 0: print(f"{s:28s} worst 8-bit levels {lv}  {lw}")
print("profiles compared with transicc in the transform tests:", len(profiles))

import hashlib, glob
files = []
for pkg in ["icc-profiles-free", "libgs-common", "colord-data", "argyll-ref", "krita-data"]:
    for l in subprocess.run(["dpkg-query", "-L", pkg], capture_output=True, text=True).stdout.split("\n"):
        if l.lower().endswith((".icc", ".icm")) and os.path.isfile(l): files.append(l)
corpus = sorted(glob.glob(source + "/tests/corpus/icc/**/*.[iI][cC][cCmM]", recursive=True))
seen = set(); scanned = []
for f in corpus + sorted(files):
    h = hashlib.sha256(open(f, "rb").read()).hexdigest()
    if h not in seen: seen.add(h); scanned.append(f)
print("profiles scanned (ProfileFiles):", len(scanned), "of which packaged:", sum(1 for f in scanned if f.startswith("/usr/share/color/")))
