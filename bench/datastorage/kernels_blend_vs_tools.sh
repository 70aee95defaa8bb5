#!/usr/bin/env bash
# Compares the blend-mode benchmarks (kernels_blend_bench.cpp) with
# "vips composite2" and ImageMagick's -compose on pictures like theirs:
# two RGBA layers with noise colours and mostly opaque, partly transparent
# alphas.
#
# Usage: bench/datastorage/kernels_blend_vs_tools.sh <build folder>
#
# The tools run as a process per call, so their figures include start-up and
# reading and writing the pictures (in /dev/shm); "vips copy" and a plain
# ImageMagick copy are measured as those baselines. vips works on the
# 6000 x 4000 pictures (8-bit); ImageMagick 6 is capped at 256 MiB of pixel
# memory by Debian's policy, so it gets 1500 x 1000 pictures (1/16 of the
# pixels): multiply its times by 16 to compare. Our figures come from
# bench_datastorage (in process, no I/O, three colour channels per pass).
set -euo pipefail

build=${1:?build folder}
bench="$build/bench/datastorage/bench_datastorage"
work=$(mktemp -d /dev/shm/blend-vs-tools.XXXXXX)
trap 'rm -rf "$work"' EXIT

for tool in vips hyperfine convert-im6.q16 /usr/bin/python3; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done

/usr/bin/python3 - "$work" <<'EOF'
import sys
import numpy as np
work = sys.argv[1]
rng = np.random.default_rng(7)
def layer(w, h):
    img = rng.integers(0, 256, (h, w, 4), dtype=np.uint8)
    a = rng.random((h, w))
    img[..., 3] = np.where(a < 0.6, 255, (a * 255).astype(np.uint8))
    return img
for name in ("base", "layer"):
    layer(6000, 4000).tofile(f"{work}/{name}.raw")
    small = layer(1500, 1000)
    with open(f"{work}/{name}_small.pam", "wb") as f:
        f.write(b"P7\nWIDTH 1500\nHEIGHT 1000\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n")
        f.write(small.tobytes())
EOF
for name in base layer; do
    vips rawload "$work/$name.raw" "$work/$name.v" 6000 4000 4 --interpretation srgb
done

echo "== vips composite2, 6000 x 4000 RGBA 8-bit"
hyperfine --warmup 1 --runs 5 -N \
    "vips copy $work/base.v $work/copy.v" \
    "vips composite2 $work/base.v $work/layer.v $work/over.v over" \
    "vips composite2 $work/base.v $work/layer.v $work/multiply.v multiply" \
    "vips composite2 $work/base.v $work/layer.v $work/overlay.v overlay" \
    "vips composite2 $work/base.v $work/layer.v $work/softlight.v soft-light"

echo "== ImageMagick 6 -compose, 1500 x 1000 RGBA 8-bit (x16 for 6000 x 4000)"
im() { echo "convert-im6.q16 $work/base_small.pam $work/layer_small.pam $*"; }
hyperfine --warmup 1 --runs 5 -N \
    "convert-im6.q16 $work/base_small.pam $work/copy_small.pam" \
    "$(im -compose Over -composite $work/over_small.pam)" \
    "$(im -compose Multiply -composite $work/multiply_small.pam)" \
    "$(im -compose Overlay -composite $work/overlay_small.pam)" \
    "$(im -compose SoftLight -composite $work/softlight_small.pam)"

echo "== ours, 6000 x 4000 RGBA 8-bit, three colour channels per pass"
"$bench" --benchmark_filter='BlendMemcpy/-1|BlendBench/.*_u8_' --benchmark_min_time=0.5
