#!/usr/bin/env bash
# Compares the rescale and blur benchmarks with the vips command-line tool on
# the same 6000 x 4000 RGBA 8-bit picture.
#
# Usage: bench/datastorage/resample_vs_vips.sh <build folder>
#
# vips runs as a process per call, so its figures include start-up and the
# read and write of 96 MB (in /dev/shm); "vips copy" is measured as that
# baseline. Our figures come from bench_datastorage (in-process, no I/O).
set -euo pipefail

build=${1:?build folder}
bench="$build/bench/datastorage/bench_datastorage"
work=$(mktemp -d /dev/shm/resample-vs-vips.XXXXXX)
trap 'rm -rf "$work"' EXIT

for tool in vips hyperfine /usr/bin/python3; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done

# The same picture as bench/datastorage/resample_bench_util.h in spirit:
# smooth colour, a hash pattern, noise and a varying alpha.
/usr/bin/python3 - "$work/in.raw" <<'EOF'
import sys
import numpy as np
w, h = 6000, 4000
y, x = np.mgrid[0:h, 0:w]
rng = np.random.default_rng(1)
base = (128 + 80 * np.sin(x * 0.01) * np.cos(y * 0.013)).astype(np.int32)
img = np.zeros((h, w, 4), np.uint8)
img[..., 0] = np.clip(base + rng.integers(0, 16, (h, w)), 0, 255)
img[..., 1] = np.clip(255 - base + rng.integers(0, 16, (h, w)), 0, 255)
img[..., 2] = (x ^ y) & 255
img[..., 3] = 200 + rng.integers(0, 56, (h, w))
img.tofile(sys.argv[1])
EOF
vips rawload "$work/in.raw" "$work/in.v" 6000 4000 4

hyperfine --warmup 2 --runs 10 -N \
    "vips copy $work/in.v $work/copy.v" \
    "vips gaussblur $work/in.v $work/blur2.v 2" \
    "vips gaussblur $work/in.v $work/blur20.v 20" \
    "vips resize $work/in.v $work/half.v 0.5 --kernel cubic" \
    "vips resize $work/in.v $work/double.v 2 --kernel cubic" \
    "vips rotate $work/in.v $work/rot.v 30 --interpolate bicubic"

QT_QPA_PLATFORM=offscreen "$bench" --benchmark_filter='Rescale|Blur|Transform|Memcpy' --benchmark_min_time=1
