#!/usr/bin/env bash
# Whole-process TIFF Deflate decode and encode, and uncompressed encode, of
# a 6000 x 4000 photo: imgprobe beside libtiff's tiffcp in one hyperfine run
# per file.
#
# Usage: bench/fileformat/tiff_deflate.sh <build folder> [runs]
#
# The photo is a corpus picture (kodim23.png) scaled up with netpbm and
# given Gaussian grain; tiffcp writes it with Deflate in strips (its default
# 48 rows), in 256 x 256 tiles and as 16 bits. Decoding: `imgprobe decode`
# (output thrown away) against `tiffcp -c none` (an uncompressed copy in
# /dev/shm). Encoding: `imgprobe convert` of the decoded PAM to a Deflate
# TIFF against `tiffcp -c zip` of the uncompressed TIFF; uncompressed:
# `imgprobe convert` of the uncompressed TIFF itself (the file tiffcp reads)
# against `tiffcp -c none`. TIFF_BEFORE names
# another imgprobe (an earlier build) to run beside them.
set -euo pipefail

build=${1:?build folder}
runs=${2:-6}
imgprobe="$build/tests/tools/imgprobe/imgprobe"
work=$(mktemp -d /dev/shm/tiffdeflate.XXXXXX)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/tiff_photo.sh"
export QT_QPA_PLATFORM=offscreen HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"

make_tiff_photo
tiffcp -c zip "$work/raw.tif" "$work/strips.tif"
tiffcp -c zip -t -w 256 -l 256 "$work/raw.tif" "$work/tiles.tif"
tiffcp -c zip "$work/raw16.tif" "$work/strips16.tif"
"$imgprobe" decode "$work/strips.tif" "$work/photo.pam" > /dev/null
rm "$work/raw16.tif"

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
commands=("$imgprobe --with-test-format convert $work/raw.tif $work/ours-none.tif Compression=1"
          "tiffcp -c none $work/raw.tif $work/peer-none.tif")
[[ -z $before ]] || commands+=("$before --with-test-format convert $work/raw.tif $work/before-none.tif Compression=1")
hyperfine -N -w 1 -r "$runs" "${commands[@]}" 2>&1 | sed "s#$work/##g; s#$build/##g"
echo "# load: $(uptime | sed 's/.*load average: //')"
