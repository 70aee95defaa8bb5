#!/usr/bin/env bash
# Whole-process TIFF decode of a 6000 x 4000 photo in every common codec and
# layout: imgprobe beside libtiff's tiffcp in one hyperfine run per file.
#
# Usage: bench/fileformat/tiff_layouts.sh <build folder> [runs]
#
# The photo is a corpus picture (kodim23.png) scaled up with netpbm and given
# Gaussian grain; ImageMagick writes it uncompressed in 8 and 16 bits and
# tiffcp recodes it: uncompressed, PackBits, LZW (with and without the
# horizontal predictor), Deflate, in strips (tiffcp's default 48 rows here)
# and in 256 x 256 tiles. Decoding: `imgprobe decode` (PAM thrown away)
# against `tiffcp -c none` (an uncompressed copy in /dev/shm). TIFF_BEFORE
# names another imgprobe (an earlier build) to run beside them.
set -euo pipefail

build=${1:?build folder}
runs=${2:-6}
imgprobe="$build/tests/tools/imgprobe/imgprobe"
work=$(mktemp -d /dev/shm/tifflayouts.XXXXXX)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/tiff_photo.sh"
export QT_QPA_PLATFORM=offscreen

make_tiff_photo
tiffcp -c none "$work/raw.tif" "$work/none.tif"
tiffcp -c packbits "$work/raw.tif" "$work/packbits.tif"
tiffcp -c lzw "$work/raw.tif" "$work/lzw.tif"
tiffcp -c lzw:2 "$work/raw.tif" "$work/lzw-predictor.tif"
tiffcp -c zip "$work/raw.tif" "$work/zip.tif"
tiffcp -c packbits -t -w 256 -l 256 "$work/raw.tif" "$work/packbits-tiles.tif"
tiffcp -c lzw -t -w 256 -l 256 "$work/raw.tif" "$work/lzw-tiles.tif"
tiffcp -c none "$work/raw16.tif" "$work/none16.tif"
tiffcp -c packbits "$work/raw16.tif" "$work/packbits16.tif"
tiffcp -c lzw "$work/raw16.tif" "$work/lzw16.tif"
tiffcp -c zip "$work/raw16.tif" "$work/zip16.tif"
rm "$work/raw.tif" "$work/raw16.tif"

before="${TIFF_BEFORE:-}"
echo "# load: $(uptime | sed 's/.*load average: //')"
for f in none packbits lzw lzw-predictor zip packbits-tiles lzw-tiles none16 packbits16 lzw16 zip16; do
    commands=("$imgprobe decode $work/$f.tif /dev/null" "tiffcp -c none $work/$f.tif $work/out.tif")
    [[ -z $before ]] || commands+=("$before decode $work/$f.tif /dev/null")
    hyperfine -N -w 1 -r "$runs" "${commands[@]}" 2>&1 | sed "s#$work/##g; s#$build/##g"
done
echo "# load: $(uptime | sed 's/.*load average: //')"
