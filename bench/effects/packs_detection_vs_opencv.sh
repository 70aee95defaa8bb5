#!/usr/bin/env bash
# Times the opening detection and OpenCV's connectedComponentsWithStats on
# the same analysis mask (written by the benchmark run). Run from the build
# folder: bench/effects/packs_detection_vs_opencv.sh
set -euo pipefail
BENCH=${BENCH:-./bench/effects/bench_effects}
QT_QPA_PLATFORM=offscreen "$BENCH" --benchmark_filter='BM_PackDetection|BM_PackReduce' --benchmark_min_time=0.5
MASK=${TMPDIR:-/tmp}/zorpa_pack_detection_mask.pgm
/usr/bin/python3 - "$MASK" <<'PY'
import sys, time
import cv2
import numpy as np
mask = cv2.imread(sys.argv[1], cv2.IMREAD_UNCHANGED)
below = (mask < 255).astype(np.uint8)
runs = []
for _ in range(50):
    t = time.perf_counter()
    n, labels, stats, _ = cv2.connectedComponentsWithStats(below, connectivity=8)
    runs.append(time.perf_counter() - t)
print("OpenCV connectedComponentsWithStats on %dx%d: %.3f ms (median of 50), %d components"
      % (mask.shape[1], mask.shape[0], 1000 * sorted(runs)[25], n - 1))
PY
