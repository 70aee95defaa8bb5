#!/usr/bin/env bash
# The native document of ten 6000 x 4000 RGB layers beside the same layers
# as a ten-page Deflate TIFF with the horizontal predictor (tiffcp -c zip:2)
# and as ten PNG files (pnmtopng): file sizes, whole-process load and save.
#
# Usage: bench/fileformat/native_layers.sh <build folder> [runs]
#
# The layers are a corpus photo (tests/corpus/image-png/benches/kodim23.png,
# or NATIVE_PHOTO) scaled up with netpbm: five smooth (sinc filter) and
# five with Gaussian grain (sigma 6), each as is, flipped, flopped, turned
# and negated. `imgprobe composite` writes them as one native document
# (whose composite shares the top layer's tiles). Loading: `imgprobe layers`
# of the document (every layer read) against `tiffcp -c none` of the
# ten-page TIFF and `pngtopnm` of the ten PNGs; saving: `imgprobe convert
# --layers` of the document to a new one (its load included) against
# `tiffcp -c zip:2` of the uncompressed pages. Every group is one hyperfine
# run of runs runs (default 3: each run reads or writes about 700 MB).
set -euo pipefail

build=${1:?build folder}
runs=${2:-3}
imgprobe="$build/tests/tools/imgprobe/imgprobe"
photo="${NATIVE_PHOTO:-$(dirname "$0")/../../tests/corpus/image-png/benches/kodim23.png}"
for tool in hyperfine pngtopnm pnmtopng pamscale pamaddnoise pamflip pnminvert tiffcp convert-im6.q16; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[[ -x "$imgprobe" ]] || { echo "missing: $imgprobe (build the imgprobe target)" >&2; exit 1; }
[[ -f "$photo" ]] || { echo "missing: $photo (set NATIVE_PHOTO)" >&2; exit 1; }
work=$(mktemp -d /dev/shm/nativelayers.XXXXXX)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"

pngtopnm "$photo" | pamscale -xsize 6000 -ysize 4000 -filter sinc 2> /dev/null > "$work/smooth.ppm"
pamaddnoise -type gaussian -sigma1 6 -sigma2 0 < "$work/smooth.ppm" > "$work/grain.ppm"
layers=()
i=0
for source in smooth grain; do
    for turn in none -tb -lr -r180 negate; do
        case $turn in
        none) cp "$work/$source.ppm" "$work/L$i.ppm" ;;
        negate) pnminvert "$work/$source.ppm" > "$work/L$i.ppm" ;;
        *) pamflip "$turn" "$work/$source.ppm" > "$work/L$i.ppm" ;;
        esac
        convert-im6.q16 "$work/L$i.ppm" -compress none "$work/L$i.tif"
        pnmtopng "$work/L$i.ppm" > "$work/L$i.png" 2> /dev/null
        rm "$work/L$i.ppm"
        layers+=("$work/L$i.tif")
        i=$((i + 1))
    done
done
rm "$work/smooth.ppm" "$work/grain.ppm"
"$imgprobe" composite "$work/layers.zorpa" "${layers[@]}" 2> /dev/null
tiffcp -c none "${layers[@]}" "$work/pages-none.tif"
tiffcp -c zip:2 "${layers[@]}" "$work/pages.tif"
rm "${layers[@]}"

strip() { sed "s#$work/##g; s#$build/##g"; }
echo "# load: $(uptime | sed 's/.*load average: //')"
for f in layers.zorpa pages.tif pages-none.tif; do
    echo "# $f: $(stat -c %s "$work/$f") bytes"
done
echo "# L0-L9.png: $(cat "$work"/L?.png | wc -c) bytes"
pngs="for f in $work/L?.png; do pngtopnm \$f > /dev/null; done"
hyperfine -w 1 -r "$runs" -n "imgprobe layers layers.zorpa" \
    "$imgprobe --all-formats layers $work/layers.zorpa > /dev/null 2>&1" \
    -n "tiffcp -c none pages.tif" "tiffcp -c none $work/pages.tif $work/out.tif" \
    -n "pngtopnm L0-L9.png" "$pngs" 2>&1 | strip
rm -f "$work/out.tif"
hyperfine -w 1 -r "$runs" -n "imgprobe convert --layers layers.zorpa" \
    "$imgprobe --all-formats convert --layers $work/layers.zorpa $work/out.zorpa 2> /dev/null" \
    -n "tiffcp -c zip:2 pages-none.tif" "tiffcp -c zip:2 $work/pages-none.tif $work/out.tif" 2>&1 | strip
echo "# out.zorpa: $(stat -c %s "$work/out.zorpa") bytes (its composite stored apart from the top layer)"
echo "# load: $(uptime | sed 's/.*load average: //')"
