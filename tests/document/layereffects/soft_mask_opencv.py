"""The soft mask of the shadows and glows made with OpenCV, for
tests/document/layereffects/SoftMaskTest.cpp: the mask made hard, dilated
(or eroded) with a disk of radius e and blurred with sigma, in one of two
forms:
  "gauss": OpenCV's elliptic kernel and OpenCV's Gaussian;
  "box": the disk given as a byte footprint file and OpenCV's separable
  filter with the kernel of three fractional box passes (a narrow odd box
  and the next wider one, mixed so that the variance is sigma^2 / 3 per
  pass).

Usage: soft_mask_opencv.py W H IN.raw OUT.raw (E GROW SIGMA KIND FOOT)...

IN holds float64 coverage 0..1, row after row; for each group the output
file gets one float64 plane. GROW is 1 for a dilation, 0 for an erosion;
E = 0 leaves out the morphology (and the hardening), SIGMA = 0 the blur;
FOOT is the (2E + 1)^2 byte footprint of the "box" form, or "-".
"""
import math
import sys

import cv2
import numpy as np


def three_boxes(sigma):
    w = math.sqrt(4.0 * sigma * sigma + 1.0)
    n = int(w)
    wl = n if n % 2 else n - 1
    wu = wl + 2
    g = (wu * wu - w * w) / (wu * wu - wl * wl)
    r = (wu - 1) // 2
    box = np.full(2 * r + 1, g / wl + (1.0 - g) / wu)
    box[0] = box[-1] = (1.0 - g) / wu
    return np.convolve(np.convolve(box, box), box).reshape(-1, 1)


def main():
    w, h = int(sys.argv[1]), int(sys.argv[2])
    a = np.fromfile(sys.argv[3], dtype=np.float64).reshape(h, w)
    out = []
    args = sys.argv[5:]
    for i in range(0, len(args), 5):
        e, grow, sigma, kind = int(args[i]), args[i + 1] == "1", float(args[i + 2]), args[i + 3]
        m = a.copy()
        if e >= 1:
            m = (m != 0).astype(np.float64)
            if kind == "gauss":
                k = cv2.getStructuringElement(cv2.MORPH_ELLIPSE, (2 * e + 1, 2 * e + 1))
            else:
                k = np.fromfile(args[i + 4], dtype=np.uint8).reshape(2 * e + 1, 2 * e + 1)
            border = dict(borderType=cv2.BORDER_REPLICATE)
            m = cv2.dilate(m, k, **border) if grow else cv2.erode(m, k, **border)
        if sigma > 0 and kind == "gauss":
            size = 2 * int(np.ceil(4 * sigma)) + 1
            m = cv2.GaussianBlur(m, (size, size), sigma, borderType=cv2.BORDER_REPLICATE)
        elif sigma > 0:
            k = three_boxes(sigma)
            m = cv2.sepFilter2D(m, -1, k, k, borderType=cv2.BORDER_REPLICATE)
        out.append(m)
    np.concatenate([o.ravel() for o in out]).tofile(sys.argv[4])


if __name__ == "__main__":
    main()
