#!/usr/bin/env bash
# PSD reading of a 6000 x 4000 RGB 8-bit file with 20 RLE layers that
# ImageMagick writes here from a corpus photo (kodim23.png scaled up; each
# layer the photo with its own saturation and hue and a partial opacity).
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
imgprobe="$build/tests/tools/imgprobe/imgprobe"
bench="$build/bench/fileformat/bench_fileformat"
photo="${PSD_PHOTO:-/work/shared/corpus/image-png/benches/kodim23.png}"
for tool in hyperfine convert-im6.q16; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[[ -x "$imgprobe" && -x "$bench" ]] || { echo "missing: $imgprobe or $bench" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/psdbench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# ImageMagick's default resource policy stops at 1 GiB of pixel cache; the
# 21 pictures of the file need about 4 GiB, most of it on disk here.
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
# The first picture is the file's composite, the others its layers.
convert-im6.q16 "${args[@]}" -compress RLE -depth 8 "$work/layered.psd"
rm -rf "$work/cache"/* "$work/base.png"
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
