#!/usr/bin/env bash
# Sets the soft mask of the shadows and glows beside `vips gaussblur` on the
# same 6000 x 4000 mask: size 20 without spread blurs by sigma 8.
#
# Usage: bench/document/softmask_vs_vips.sh <build folder>
#
# vips runs as a process per call, so its figures include start-up and the
# read and write of the mask (in /dev/shm); "vips copy" is measured as that
# baseline. It blurs the 8-bit mask in its integer path and a float copy in
# its float path; our mask is float. Our figure comes from bench_document
# (in-process, no I/O): BM_SoftMaskSize20.
set -euo pipefail

build=${1:?build folder}
bench="$build/bench/document/bench_document"
work=$(mktemp -d /dev/shm/softmask-vs-vips.XXXXXX)
trap 'rm -rf "$work"' EXIT

for tool in vips hyperfine /usr/bin/python3; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done

# Blobs with soft and hard edges, as the benchmark's layer has.
/usr/bin/python3 - "$work/mask.raw" <<'PY'
import sys
import numpy as np
w, h = 6000, 4000
rng = np.random.default_rng(3)
a = np.zeros((h, w), np.float32)
for _ in range(260):
    cx, cy = rng.uniform(0, w), rng.uniform(0, h)
    r, soft = 30 + rng.uniform(0, 260), (1.0 if rng.uniform() < 0.5 else 12.0)
    x0, x1 = max(0, int(cx - r - soft)), min(w, int(cx + r + soft) + 1)
    y0, y1 = max(0, int(cy - r - soft)), min(h, int(cy + r + soft) + 1)
    y, x = np.mgrid[y0:y1, x0:x1]
    d = np.hypot(x + 0.5 - cx, y + 0.5 - cy)
    a[y0:y1, x0:x1] = np.maximum(a[y0:y1, x0:x1], np.clip((r - d) / soft + 0.5, 0, 1))
(a * 255 + 0.5).astype(np.uint8).tofile(sys.argv[1])
PY
vips rawload "$work/mask.raw" "$work/mask.v" 6000 4000 1
vips cast "$work/mask.v" "$work/maskf.v" float

hyperfine --warmup 2 --runs 10 -N \
    "vips copy $work/mask.v $work/copy.v" \
    "vips gaussblur $work/mask.v $work/blur8.v 8" \
    "vips gaussblur $work/maskf.v $work/blur8f.v 8 --precision float"

QT_QPA_PLATFORM=offscreen "$bench" --benchmark_filter='SoftMask' --benchmark_min_time=1
