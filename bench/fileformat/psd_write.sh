#!/usr/bin/env bash
# PSD writing of a 6000 x 4000 RGB 8-bit document with 20 layers, beside
# ImageMagick writing a PSD of the same layers with RLE. The layered file
# is the one bench/fileformat/psd.sh reads (psd_layered.sh makes it:
# kodim23.png scaled up, each layer with its own saturation, hue and
# opacity).
#
# Usage: bench/fileformat/psd_write.sh <build folder> [runs]
#
# Prints: ImageMagick reading the file and reading plus writing it again
# with RLE (hyperfine; the difference is its write), our save of the opened
# document and the PackBits coding of its channels alone (bench_fileformat's
# PsdSaveLayered and PsdPackBitsAlone), and the sizes of both written files.
set -euo pipefail

build=${1:?build folder}
runs=${2:-3}
source "$(dirname "${BASH_SOURCE[0]}")/psd_layered.sh"
psd_bench_start "$build" psdwrite
psd_make_layered
file="$work/layered.psd"

export QT_QPA_PLATFORM=offscreen
echo "# file: $(stat -c %s "$file") bytes"
echo "# load: $(uptime | sed 's/.*load average: //')"
hyperfine -N -w 1 -r "$runs" "convert-im6.q16 $file null:" \
    "convert-im6.q16 $file -compress RLE -depth 8 $work/im.psd" 2>&1 | sed "s#$work/##g"
echo "# ImageMagick's file: $(stat -c %s "$work/im.psd") bytes"
rm -rf "$work/cache"/*
PSD_BENCH_FILE="$file" "$bench" --benchmark_filter='PsdSaveLayered|PsdPackBitsAlone'
echo "# load: $(uptime | sed 's/.*load average: //')"
