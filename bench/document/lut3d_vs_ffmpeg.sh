#!/usr/bin/env bash
# The 3D LUT on one thread beside ffmpeg's lut3d filter (tetrahedral) on
# the same 6000 x 4000 picture and the same 33-point table. ffmpeg is not
# part of the CI packages: install it (apt-get install ffmpeg) to run this.
# Run from the source tree after a build: bash bench/document/lut3d_vs_ffmpeg.sh
set -euo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# ffmpeg's .3dl reader takes no mesh header: both use the table as .cube.
lut=$tmp/lut.cube
build/tests/tools/imgprobe/imgprobe lut tests/corpus/luts/ocio/lustre_33x33x33.3dl "$lut"
ffmpeg -v error -f lavfi -i "testsrc2=size=6000x4000:rate=1" -frames:v 1 -pix_fmt rgb24 -f rawvideo "$tmp/in.rgb"
# ffmpeg: decode of raw frames, the filter, and a discarded output; the
# decode-only run is subtracted by hyperfine's comparison.
hyperfine -w 1 -r 5 \
  "ffmpeg -v error -threads 1 -filter_threads 1 -f rawvideo -pix_fmt rgb24 -s 6000x4000 -i $tmp/in.rgb -vf lut3d=file=$lut:interp=tetrahedral -f null -" \
  "ffmpeg -v error -threads 1 -filter_threads 1 -f rawvideo -pix_fmt rgb24 -s 6000x4000 -i $tmp/in.rgb -f null -"
build/bench/document/bench_document --benchmark_filter='BM_LUT3D/-1/1' --benchmark_repetitions=3
