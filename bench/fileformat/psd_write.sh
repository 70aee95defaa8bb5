#!/usr/bin/env bash
# PSD writing of a 6000 x 4000 RGB 8-bit document with 20 layers, beside
# ImageMagick writing a PSD of the same layers with RLE. The layered file
# is made here as bench/fileformat/psd.sh makes it (kodim23.png scaled up,
# each layer with its own saturation, hue and opacity).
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
imgprobe="$build/tests/tools/imgprobe/imgprobe"
bench="$build/bench/fileformat/bench_fileformat"
photo="${PSD_PHOTO:-/work/shared/corpus/image-png/benches/kodim23.png}"
for tool in hyperfine convert-im6.q16; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[[ -x "$imgprobe" && -x "$bench" ]] || { echo "missing: $imgprobe or $bench" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/psdwrite.XXXXXX")
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/policy" "$work/cache"
cat > "$work/policy/policy.xml" << 'POLICY'
<policymap>
  <policy domain="resource" name="memory" value="1GiB"/>
  <policy domain="resource" name="map" value="2GiB"/>
  <policy domain="resource" name="disk" value="16GiB"/>
  <policy domain="resource" name="area" value="2GP"/>
</policymap>
POLICY
export MAGICK_CONFIGURE_PATH="$work/policy" MAGICK_TEMPORARY_PATH="$work/cache"
convert-im6.q16 "$photo" -resize '6000x4000!' -depth 8 "$work/base.png"
args=("$work/base.png")
for i in $(seq 1 20); do
    args+=("(" "$work/base.png" -modulate "100,$((60 + i * 4)),$((i * 10))" -alpha set -channel A
           -evaluate set "$((40 + i * 3))%" +channel -set label "Layer $i" ")")
done
convert-im6.q16 "${args[@]}" -compress RLE -depth 8 "$work/layered.psd"
rm -rf "$work/cache"/* "$work/base.png"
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
