#!/usr/bin/env python3
"""Renders every built-in preset of editor/resources/Presets on one picture
and lays the results out as one contact sheet per preset file, so the
presets can be judged by what they make.

Usage: preset-sheets.py BUILD_DIR PICTURE OUT_DIR [--width N] [--only FILE...]

Each preset runs through `imgprobe effect` (the batch path, the texture
library the program finds) on PICTURE scaled to --width pixels (384 by
default). OUT_DIR receives <file>.png, the sheet with each tile captioned
by the preset's name, and report.txt, one line per preset with the
result's mean level, its spread, how far it is from the picture and a
warning word where a result looks broken: "failed" (the run refused),
"blank" (one flat colour), "black", "white", "unchanged" (equal to the
picture) or "clipped" (a third of the middle's pixels at 0 or 255
in every channel) or "transparent" (nine tenths of the pixels more than half
transparent). Needs ImageMagick (convert-im6.q16, montage-im6.q16).
"""

import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PRESETS = os.path.join(ROOT, "editor", "resources", "Presets")
CONVERT = "convert-im6.q16"
MONTAGE = "montage-im6.q16"


def pair_text(param):
    """The key=value line imgprobe reads for one stored parameter."""
    kind = param.get("typeName")
    name = param.get("name")
    if kind == "QImage":
        return "%s=%s" % (name, param.get("url", ""))
    value = param.get("value", "")
    if kind == "QColor":
        r, g, b, a = (int(v) for v in value.split("/"))
        return "%s=#%02x%02x%02x%02x" % (name, a, r, g, b)
    return "%s=%s" % (name, value)


def read_presets(path):
    root = ET.parse(path).getroot()
    effect = root.get("typeName")
    out = []
    for preset in root.findall("preset_define"):
        out.append((preset.get("name"), [pair_text(p) for p in preset.findall("param_define")]))
    return effect, out


def read_pam(path):
    with open(path, "rb") as f:
        data = f.read()
    end = data.index(b"ENDHDR\n") + len(b"ENDHDR\n")
    head = dict(
        line.split(b" ", 1) for line in data[:end].split(b"\n")[1:] if b" " in line
    )
    w, h, depth = int(head[b"WIDTH"]), int(head[b"HEIGHT"]), int(head[b"DEPTH"])
    return w, h, depth, data[end:]


def measure(picture, result):
    """Mean, spread, distance from the picture (mean absolute over the four
    channels, 0-255), the share of the middle's pixels (where frames do not
    reach) clipped in every colour channel
    and the share of pixels more than half transparent."""
    w, h, depth, pix = read_pam(result)
    pw, ph, pdepth, src = read_pam(picture)
    n = w * h
    step = max(1, n // 20000)
    total = total2 = clipped = clear = centre = 0
    diff = 0
    count = 0
    same_size = (w, h) == (pw, ph)
    for i in range(0, n, step):
        o = i * depth
        rgb = pix[o : o + 3]
        level = (rgb[0] + rgb[1] + rgb[2]) / 3.0
        total += level
        total2 += level * level
        alpha = pix[o + 3] if depth == 4 else 255
        x, y = i % w, i // w
        if w // 4 <= x < w - w // 4 and h // 4 <= y < h - h // 4:
            centre += 1
            if all(c in (0, 255) for c in rgb):
                clipped += 1
        if alpha < 128:
            clear += 1
        if same_size:
            s = src[i * pdepth : i * pdepth + 3]
            diff += abs(rgb[0] - s[0]) + abs(rgb[1] - s[1]) + abs(rgb[2] - s[2]) + abs(alpha - 255)
        count += 1
    mean = total / count
    spread = max(0.0, total2 / count - mean * mean) ** 0.5
    distance = diff / (4.0 * count) if same_size else -1.0
    return mean, spread, distance, clipped / max(1, centre), clear / count


def verdict(mean, spread, distance, clipped, clear):
    if clear > 0.9:
        return "transparent"
    if spread < 2.0:
        if mean < 12:
            return "black"
        if mean > 243:
            return "white"
        return "blank"
    if 0 <= distance < 0.5:
        return "unchanged"
    if clipped > 0.33:
        return "clipped"
    return ""


def render(probe, picture, work, effect, index, name, pairs):
    preset = os.path.join(work, "p%03d.txt" % index)
    with open(preset, "w", encoding="utf-8") as f:
        f.write("\n".join(pairs) + "\n")
    out = os.path.join(work, "r%03d.pam" % index)
    run = subprocess.run(
        [probe, "--with-test-format", "effect", effect, picture, out, "--preset", preset],
        capture_output=True,
        text=True,
        env=dict(os.environ, QT_QPA_PLATFORM="offscreen", ZORPA_OVERRIDE_THREADS="2"),
    )
    if run.returncode != 0:
        return name, None, run.stderr.strip().splitlines()[-1:] or ["exit %d" % run.returncode]
    return name, out, measure(picture, out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("picture")
    ap.add_argument("out")
    ap.add_argument("--width", type=int, default=384)
    ap.add_argument("--only", nargs="*", default=None)
    args = ap.parse_args()
    probe = os.path.join(os.path.abspath(args.build), "tests", "tools", "imgprobe", "imgprobe")
    if not os.access(probe, os.X_OK):
        sys.exit("no imgprobe in %s (build the imgprobe target)" % args.build)
    os.makedirs(args.out, exist_ok=True)
    files = sorted(f for f in os.listdir(PRESETS) if f.endswith(".arts"))
    if args.only:
        files = [f for f in files if f in args.only or f[: -len(".arts")] in args.only]
    report = []
    with tempfile.TemporaryDirectory() as tmp:
        picture = os.path.join(tmp, "picture.pam")
        subprocess.run(
            [CONVERT, args.picture, "-resize", "%dx" % args.width, "-alpha", "opaque", "pam:" + picture],
            check=True,
        )
        for arts in files:
            effect, presets = read_presets(os.path.join(PRESETS, arts))
            work = os.path.join(tmp, arts)
            os.makedirs(work)
            with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
                jobs = [
                    pool.submit(render, probe, picture, work, effect, i, name, pairs)
                    for i, (name, pairs) in enumerate(presets)
                ]
                results = [j.result() for j in jobs]
            tiles = ["-label", "(picture)", picture]
            for name, out, facts in results:
                if out is None:
                    report.append("%s\t%s\tfailed: %s" % (arts, name, " ".join(facts)))
                    tiles += ["-label", name + " (FAILED)", "xc:red[%dx%d]" % (args.width, args.width * 2 // 3)]
                    continue
                word = verdict(*facts)
                report.append(
                    "%s\t%s\tmean %.0f spread %.0f distance %.1f clipped %.2f clear %.2f\t%s"
                    % ((arts, name) + facts + (word,))
                )
                # Transparent parts show as a chequerboard.
                tile = out[: -len(".pam")] + ".png"
                subprocess.run(
                    [CONVERT, "-size", "%dx%d" % tuple(read_pam(out)[:2]), "pattern:checkerboard", out]
                    + ["-compose", "over", "-composite", tile],
                    check=True,
                )
                tiles += ["-label", name + (" (%s)" % word if word else ""), tile]
            sheet = os.path.join(args.out, arts[: -len(".arts")] + ".png")
            subprocess.run(
                [MONTAGE, "-background", "#404040", "-fill", "white", "-pointsize", "13"]
                + tiles
                + ["-tile", "5x", "-geometry", "%dx%d>+4+4" % (args.width, args.width * 3 // 4), sheet],
                check=True,
            )
            print(sheet, flush=True)
    with open(os.path.join(args.out, "report.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(report) + "\n")
    flagged = [line for line in report if line.split("\t")[-1] and not line.endswith("\t")]
    print("%d presets, %d flagged (report.txt)" % (len(report), len(flagged)))


if __name__ == "__main__":
    main()
