# The merged image of PSD files as python3-psd-tools reads it, converted to
# sRGB by Little CMS (transicc, perceptual with black point compensation, the
# editor's default conversion): from the file's own ICC profile, or, for a
# file without one, from the profile the editor gives its colour mode (Lab
# D50, grey of gamma 2.2, sRGB). Bitmap files are black and white as they
# stand. Colour values are evaluated in floating point from the file's own
# samples (16 and 32 bits keep their precision).
#
# usage: psdtools_srgb.py FILE...
# prints one JSON object: for each file its width, height, "rgb" (sRGB
# values 0..255, three a pixel, rows top first) and "alpha" (0..255 a pixel,
# or null without transparency), or "error".
import json
import os
import subprocess
import sys
import tempfile
import warnings

warnings.filterwarnings("ignore")
import logging

logging.disable(logging.CRITICAL)

from psd_tools import PSDImage  # noqa: E402
from psd_tools.constants import ColorMode, Resource  # noqa: E402


def transicc(source, rows, work):
    """rows: input values in transicc's units; returns sRGB floats 0..255."""
    text = "".join(" ".join("%.6f" % v for v in r) + "\n" for r in rows)
    out = subprocess.run(["transicc", "-t0", "-b", "-c0", "-i", source, "-o", "*sRGB", "-n"], input=text,
                         capture_output=True, text=True, check=True, cwd=work)
    values = []
    for line in out.stdout.splitlines():
        try:
            v = [float(x) for x in line.split()]
        except ValueError:
            continue
        if len(v) == 3:
            values.append(v)
    values = values[-len(rows):]
    if len(values) != len(rows):
        raise RuntimeError("transicc gave %d of %d values" % (len(values), len(rows)))
    return values


def convert(path, work):
    psd = PSDImage.open(path)
    data = psd.numpy()  # rows, columns, channels; 0..1
    h, w, c = data.shape
    mode = psd.color_mode
    colours = {ColorMode.CMYK: 4, ColorMode.LAB: 3, ColorMode.RGB: 3, ColorMode.INDEXED: 3}.get(mode, 1)
    flat = data.reshape(h * w, c)
    alpha = None
    if c > colours and mode != ColorMode.BITMAP:
        alpha = [round(float(p[colours]) * 255.0, 3) for p in flat]
    icc = psd.image_resources.get_data(Resource.ICC_PROFILE)
    source = {ColorMode.LAB: "*Lab", ColorMode.RGB: "*sRGB", ColorMode.INDEXED: "*sRGB"}.get(mode, "*Gray22")
    if icc and mode != ColorMode.LAB:
        source = os.path.join(work, "source.icc")
        with open(source, "wb") as f:
            f.write(icc)
    if mode == ColorMode.BITMAP:
        # The image of mode "1" (0 black, 1 white): a set bit of the file is
        # black.
        bits = psd.topil()
        rgb = [[255.0 * float(bits.getpixel((i % w, i // w)) != 0)] * 3 for i in range(w * h)]
    else:
        if mode == ColorMode.CMYK:
            rows = [[(1.0 - float(p[i])) * 100.0 for i in range(4)] for p in flat]  # ink in percent
        elif mode == ColorMode.LAB:
            rows = [[float(p[0]) * 100.0, float(p[1]) * 255.0 - 128.0, float(p[2]) * 255.0 - 128.0] for p in flat]
        else:
            rows = [[float(p[i]) * 255.0 for i in range(colours)] for p in flat]
        rgb = transicc(source, rows, work)
    return {"width": w, "height": h, "rgb": [round(v, 3) for p in rgb for v in p], "alpha": alpha}


result = {}
with tempfile.TemporaryDirectory() as work:
    for path in sys.argv[1:]:
        name = os.path.basename(path)
        try:
            result[name] = convert(path, work)
        except Exception as e:  # noqa: BLE001 - every failure is reported by name
            result[name] = {"error": str(e)}
print(json.dumps(result))
