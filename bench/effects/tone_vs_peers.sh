#!/bin/sh
# Channel Mixer and Two Keys against `vips recomb` and `vips linear`, and the
# Glamour smoothing against OpenCV's bilateral filter, on 6000 x 4000 8-bit
# photos. vips is timed with hyperfine beside a plain `vips copy` of the same
# file, whose time (loading and saving) is to be subtracted; OpenCV is timed
# inside Python on one thread and on all of them. Ours are the ChannelMixer,
# TwoKeys and GlamourSmooth rows of bench_effects (one thread and the pool).
# Usage: bench/effects/tone_vs_peers.sh BUILD_DIR
set -e
bin="$1/bench/effects/bench_effects"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
vips xyz "$dir/xyz.v" 6000 4000
vips extract_band "$dir/xyz.v" "$dir/x.v" 0
vips cast "$dir/x.v" "$dir/xc.v" uchar
vips bandjoin "$dir/xc.v $dir/xc.v $dir/xc.v $dir/xc.v" "$dir/in.v"
# The mixing matrix of bench_effects' ChannelMixer rows, alpha kept.
printf "4 4\n0.8 0.3 -0.1 0\n0.1 0.8 0.1 0\n-0.1 0.2 0.9 0\n0 0 0 1\n" > "$dir/mat.txt"
hyperfine -w 1 -r 5 "vips recomb $dir/in.v $dir/out.v $dir/mat.txt" \
    "vips linear --uchar $dir/in.v $dir/out2.v '1.7 1.7 1.7 1' '\-68 \-85 \-102 0'" "vips copy $dir/in.v $dir/copy.v"
/usr/bin/python3 - <<'PY'
import time, numpy as np, cv2
for w, h in ((6000, 4000), (1920, 1080)):
    y, x = np.mgrid[0:h, 0:w]
    t = np.sin(x * 0.013) * np.cos(y * 0.017)
    img = np.dstack([90 + 60 * c + 40 * t + (x * 7 + y * 13) % 9 for c in range(3)]).clip(0, 255).astype(np.uint8)
    for threads in (1, -1):
        cv2.setNumThreads(threads)
        best = min(timeit for timeit in [(lambda: (lambda t0: (cv2.bilateralFilter(img, 11, 12.0, 2.0), time.perf_counter() - t0)[1])(time.perf_counter()))() for _ in range(3)])
        print("cv2.bilateralFilter %dx%d threads %d: %.1f ms" % (w, h, cv2.getNumThreads(), best * 1000))
PY
"$bin" --benchmark_filter='ChannelMixer/6000|TwoKeys/6000|GlamourSmooth|Glamour/' 2>/dev/null
