#!/usr/bin/env bash
# Whole-process TIFF decode of a 6000 x 4000 photo in every common codec and
# layout: imgprobe beside libtiff's tiffcp, alternated round by round in one
# run per file (alternate.py: wall median, processor time, page faults).
#
# Usage: bench/fileformat/tiff_layouts.sh <build folder> [rounds] [layout...]
#
# The photo is a corpus picture (kodim23.png) scaled up with netpbm and given
# Gaussian grain; ImageMagick writes it uncompressed in 8 and 16 bits, as
# gray, CMYK, RGBA (alpha 0.7) and scaled to 1920 x 1080, and tiffcp recodes
# it: uncompressed, PackBits, LZW (with and without the horizontal
# predictor), Deflate, in strips (tiffcp's default, 32 to 48 rows here) and
# in 256 x 256 tiles. Decoding: `imgprobe decode` (PAM thrown away) against
# `tiffcp -c none` (an uncompressed copy in /dev/shm). TIFF_BEFORE names
# another imgprobe (an earlier build) to run beside them. Layouts named on
# the command line (none, zip16, gray, ...) are the only ones run.
set -euo pipefail

build=${1:?build folder}
rounds=${2:-9}
shift $(($# >= 2 ? 2 : $#))
imgprobe="$build/tests/tools/imgprobe/imgprobe"
work=$(mktemp -d /dev/shm/tifflayouts.XXXXXX)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/tiff_photo.sh"
alternate="$(dirname "$0")/alternate.py"
export QT_QPA_PLATFORM=offscreen

layouts=("$@")
[[ ${#layouts[@]} -gt 0 ]] || layouts=(none packbits lzw lzw-predictor zip none-tiles packbits-tiles lzw-tiles
    zip-tiles none16 packbits16 lzw16 zip16 gray gray-packbits rgba lzw-rgba cmyk none1080)

make_tiff_photo
convert-im6.q16 "$work/raw.tif" -colorspace gray -compress none "$work/rawg.tif"
convert-im6.q16 "$work/raw.tif" -colorspace cmyk -compress none "$work/rawc.tif"
convert-im6.q16 "$work/raw.tif" -alpha set -channel A -evaluate set 70% +channel -compress none "$work/rawa.tif"
convert-im6.q16 "$work/raw.tif" -resize '1920x1080!' -compress none "$work/raw1080.tif"
recode() { # name, source, tiffcp options
    local name=$1 source=$2
    shift 2
    tiffcp "$@" "$work/$source.tif" "$work/$name.tif"
}
for l in "${layouts[@]}"; do
    case $l in
    none) recode none raw -c none ;;
    packbits) recode packbits raw -c packbits ;;
    lzw) recode lzw raw -c lzw ;;
    lzw-predictor) recode lzw-predictor raw -c lzw:2 ;;
    zip) recode zip raw -c zip ;;
    none-tiles) recode none-tiles raw -c none -t -w 256 -l 256 ;;
    packbits-tiles) recode packbits-tiles raw -c packbits -t -w 256 -l 256 ;;
    lzw-tiles) recode lzw-tiles raw -c lzw -t -w 256 -l 256 ;;
    zip-tiles) recode zip-tiles raw -c zip -t -w 256 -l 256 ;;
    none16) recode none16 raw16 -c none ;;
    packbits16) recode packbits16 raw16 -c packbits ;;
    lzw16) recode lzw16 raw16 -c lzw ;;
    zip16) recode zip16 raw16 -c zip ;;
    gray) recode gray rawg -c none ;;
    gray-packbits) recode gray-packbits rawg -c packbits ;;
    rgba) recode rgba rawa -c none ;;
    lzw-rgba) recode lzw-rgba rawa -c lzw ;;
    cmyk) recode cmyk rawc -c none ;;
    none1080) recode none1080 raw1080 -c none ;;
    *) echo "unknown layout: $l" >&2; exit 1 ;;
    esac
done
rm "$work"/raw*.tif

before="${TIFF_BEFORE:-}"
for f in "${layouts[@]}"; do
    commands=("tiffcp -c none $work/$f.tif $work/out.tif" "$imgprobe decode $work/$f.tif /dev/null")
    [[ -z $before ]] || commands+=("$before decode $work/$f.tif /dev/null")
    echo "## $f"
    python3 "$alternate" -r "$rounds" "${commands[@]}" | sed "s#$work/##g; s#$build/##g"
done
