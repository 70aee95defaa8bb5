#!/usr/bin/env bash
# PSD reading of a 6000 x 4000 RGB 8-bit file with 20 RLE layers that
# ImageMagick writes here from a corpus photo (psd_layered.sh: kodim23.png
# scaled up; each layer the photo with its own saturation and hue and a
# partial opacity).
#
# Usage: bench/fileformat/psd.sh <build folder> [runs]
#
# Prints: the composite-only open (imgprobe decode) beside ImageMagick
# reading the same composite (hyperfine); the layered open, the channels'
# RLE rows decoded by our row source alone and the first composite after a
# layered open (bench_fileformat's Psd benchmarks); peak memory of the
# layered open (imgprobe layers) beside the size of the document's planes.
set -euo pipefail

build=${1:?build folder}
runs=${2:-5}
source "$(dirname "${BASH_SOURCE[0]}")/psd_layered.sh"
psd_bench_start "$build" psdbench
psd_make_layered
file="$work/layered.psd"

export QT_QPA_PLATFORM=offscreen
echo "# file: $(stat -c %s "$file") bytes"
echo "# load: $(uptime | sed 's/.*load average: //')"
hyperfine -N -w 1 -r "$runs" "$imgprobe decode $file /dev/null" "convert-im6.q16 $file[0] null:" 2>&1 |
    sed "s#$work/##g; s#$build/##g"
PSD_BENCH_FILE="$file" "$bench" --benchmark_filter='PsdCompositeOnly|PsdLayeredOpen|PsdLayeredOpenOneThread|PsdRleRowsAlone|PsdFirstComposite' \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
planes=$((21 * 6000 * 4000 * 4))
for command in "$imgprobe decode $file /dev/null" "$imgprobe layers $file"; do
    /usr/bin/time -f '%M' $command > /dev/null 2> "$work/time.txt" || true
    peak=$(tail -1 "$work/time.txt")
    echo "# peak ${peak} KiB: ${command#"$build/"}"
done
echo "# the document's planes: $((planes / 1024)) KiB (21 planes of 6000 x 4000 RGBA, 8 bits)"
echo "# load: $(uptime | sed 's/.*load average: //')"
