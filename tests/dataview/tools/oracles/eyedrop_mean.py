# Alpha-weighted mean of sampling windows, as the reference for the eyedrop
# pick. Reads from standard input blocks separated by blank lines, each a
# header line "MODEL MAXVAL ALPHAPOS [LIMIT]" (LIMIT the alpha limit in 255ths,
# 2 by default) and then one line of integer samples per
# pixel (colour channels in model order,
# alpha at ALPHAPOS). Pixels with alpha below the limit are left out; the mean is
# weighted by alpha. Prints the mean colour in the units transicc reads for
# the model (RGB and grey 0..255, CMYK 0..100, Lab L a b), one line per block, or "none" when no
# pixel counts or the mean alpha is below the limit.
import sys

import numpy as np


def mean_of(model, maxval, alpha_pos, rows, min_alpha):
    px = np.array(rows, dtype=np.float64) / maxval
    alpha = px[:, alpha_pos].astype(np.float32).astype(np.float64)
    colour = np.delete(px, alpha_pos, axis=1)
    keep = alpha >= min_alpha
    if len(px) == 1:
        mean = colour[0]
        mean_alpha = alpha[0]
    elif not keep.any():
        return "none"
    else:
        w = alpha[keep]
        mean = (colour[keep] * w[:, None]).sum(axis=0) / w.sum()
        mean_alpha = w.sum() / len(px)
    if mean_alpha < min_alpha:
        return "none"
    if model in ("rgb", "gray"):
        out = mean * 255.0
    elif model == "cmyk":
        out = mean * 100.0
    else:
        out = np.array([mean[0] * 100.0, mean[1] * 255.99609375 - 128.0, mean[2] * 255.99609375 - 128.0])
    return " ".join("%.6f" % v for v in out)


blocks = sys.stdin.read().strip().split("\n\n")
for block in blocks:
    lines = block.strip().splitlines()
    head = lines[0].split()
    model, maxval, alpha_pos = head[:3]
    # The alpha limit in 255ths (2 for the eyedrop tool, 10 for the panels'
    # eyedropper), taken in single precision as the tools do.
    limit = float(np.float32(float(head[3]) / 255.0)) if len(head) > 3 else float(np.float32(2.0 / 255.0))
    rows = [[float(v) for v in line.split()] for line in lines[1:]]
    print(mean_of(model, float(maxval), int(alpha_pos), rows, limit))
