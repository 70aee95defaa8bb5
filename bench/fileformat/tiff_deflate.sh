#!/usr/bin/env bash
# Whole-process TIFF Deflate decode and encode of a 6000 x 4000 photo:
# imgprobe beside libtiff's tiffcp in one hyperfine run per file.
#
# Usage: bench/fileformat/tiff_deflate.sh <build folder> [runs]
#
# The photo is a corpus picture (kodim23.png) scaled up with netpbm and
# given Gaussian grain; tiffcp writes it with Deflate in strips (its default
# 48 rows), in 256 x 256 tiles and as 16 bits. Decoding: `imgprobe decode`
# (output thrown away) against `tiffcp -c none` (an uncompressed copy in
# /dev/shm). Encoding: `imgprobe convert` of the decoded PAM to a Deflate
# TIFF against `tiffcp -c zip` of the uncompressed TIFF. TIFF_BEFORE names
# another imgprobe (an earlier build) to run beside them.
set -euo pipefail

build=${1:?build folder}
runs=${2:-6}
imgprobe="$build/tests/tools/imgprobe/imgprobe"
photo="${TIFF_PHOTO:-/work/shared/corpus/image-png/benches/kodim23.png}"
for tool in hyperfine pngtopnm pamscale pamaddnoise tiffcp convert-im6.q16; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[[ -x "$imgprobe" ]] || { echo "missing: $imgprobe (build the imgprobe target)" >&2; exit 1; }
work=$(mktemp -d /dev/shm/tiffdeflate.XXXXXX)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"

pngtopnm "$photo" | pamscale -xsize 6000 -ysize 4000 -filter sinc 2> /dev/null |
    pamaddnoise -type gaussian -sigma1 6 -sigma2 0 > "$work/photo.ppm"
convert-im6.q16 "$work/photo.ppm" -compress none "$work/raw.tif"
convert-im6.q16 "$work/photo.ppm" -depth 16 -compress none "$work/raw16.tif"
tiffcp -c zip "$work/raw.tif" "$work/strips.tif"
tiffcp -c zip -t -w 256 -l 256 "$work/raw.tif" "$work/tiles.tif"
tiffcp -c zip "$work/raw16.tif" "$work/strips16.tif"
"$imgprobe" decode "$work/strips.tif" "$work/photo.pam" > /dev/null
rm "$work/photo.ppm" "$work/raw16.tif"

before="${TIFF_BEFORE:-}"
echo "# load: $(uptime | sed 's/.*load average: //')"
for f in strips tiles strips16; do
    commands=("$imgprobe decode $work/$f.tif /dev/null" "tiffcp -c none $work/$f.tif $work/none.tif")
    [[ -z $before ]] || commands+=("$before decode $work/$f.tif /dev/null")
    hyperfine -N -w 1 -r "$runs" "${commands[@]}" 2>&1 | sed "s#$work/##g; s#$build/##g"
done
commands=("$imgprobe --with-test-format convert $work/photo.pam $work/ours.tif Compression=8"
          "tiffcp -c zip $work/raw.tif $work/peer.tif")
[[ -z $before ]] || commands+=("$before --with-test-format convert $work/photo.pam $work/before.tif Compression=8")
hyperfine -N -w 1 -r "$runs" "${commands[@]}" 2>&1 | sed "s#$work/##g; s#$build/##g"
ls -l "$work"/ours.tif "$work"/peer.tif | awk '{print "# " $9 ": " $5 " bytes"}' | sed "s#$work/##g"
echo "# load: $(uptime | sed 's/.*load average: //')"
