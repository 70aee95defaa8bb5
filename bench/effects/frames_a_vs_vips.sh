#!/bin/sh
# Artistic Crop's blur (sigma 4.5 on a 6000 x 4000 RGBA 8-bit photo) against
# `vips gaussblur` of the same size. vips is timed with hyperfine together
# with a plain `vips copy` of the same file, whose time (loading and saving)
# is to be subtracted; ours is the FramesA_CropBlur benchmark (one thread
# and the whole pool).
# Usage: bench/effects/frames_a_vs_vips.sh BUILD_DIR
set -e
bin="$1/bench/effects/bench_effects"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
vips xyz "$dir/xyz.v" 6000 4000
vips extract_band "$dir/xyz.v" "$dir/x.v" 0
vips cast "$dir/x.v" "$dir/xc.v" uchar
vips bandjoin "$dir/xc.v $dir/xc.v $dir/xc.v $dir/xc.v" "$dir/in.v"
hyperfine -N -w 2 -r 10 "vips gaussblur $dir/in.v $dir/out.v 4.5" "vips copy $dir/in.v $dir/copy.v"
echo "== ours, one thread"
ZORPA_OVERRIDE_THREADS=1 "$bin" --benchmark_filter='FramesA_CropBlur/6000' 2>/dev/null
echo "== ours, job pool"
"$bin" --benchmark_filter='FramesA_CropBlur/6000' 2>/dev/null
