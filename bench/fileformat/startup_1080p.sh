#!/usr/bin/env bash
# Whole-process start-up and 1920 x 1080 decodes of imgprobe beside its peer
# tools, alternated round by round in one run per group (alternate.py: wall
# median, processor time, page faults), so that every command meets the same
# load on a shared machine.
#
# Usage: bench/fileformat/startup_1080p.sh <build folder> [rounds]
# STARTUP_BEFORE names another imgprobe (an earlier build) to run beside the
# new one in every group.
#
# Groups:
#   start   `tiffcp -h`, a C program that returns at once, one that only
#           constructs a QCoreApplication (both built on the spot) and
#           `imgprobe info` of the 1080p TIFF (its header only);
#   tiff    `tiffcp -c none` (an uncompressed copy in /dev/shm) against
#           `imgprobe decode` (PAM thrown away) of an uncompressed RGB TIFF;
#   jpeg    `djpeg` (PPM thrown away) against `imgprobe decode` of cjpeg's
#           quality 90 4:2:0 file.
# The picture is a corpus photo (kodim23.png) scaled to 6000 x 4000 with
# Gaussian grain and down to 1920 x 1080, as the TIFF and JPEG scripts make
# theirs. Each program's shared libraries are listed first.
set -euo pipefail

build=${1:?build folder}
rounds=${2:-40}
imgprobe="$build/tests/tools/imgprobe/imgprobe"
before="${STARTUP_BEFORE:-}"
photo="${STARTUP_PHOTO:-$(dirname "$0")/../../tests/corpus/image-png/benches/kodim23.png}"
alternate="$(dirname "$0")/alternate.py"
for tool in python3 pngtopnm pamscale pamaddnoise cjpeg djpeg tiffcp convert-im6.q16 cc c++ pkg-config; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[[ -x "$imgprobe" ]] || { echo "missing: $imgprobe (build the imgprobe target)" >&2; exit 1; }
[[ -f "$photo" ]] || { echo "missing: $photo (set STARTUP_PHOTO)" >&2; exit 1; }
work=$(mktemp -d /dev/shm/startup1080.XXXXXX)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

pngtopnm "$photo" | pamscale -xsize 6000 -ysize 4000 -filter sinc 2> /dev/null |
    pamaddnoise -type gaussian -sigma1 6 -sigma2 0 | pamscale -xsize 1920 -ysize 1080 > "$work/1080p.ppm"
cjpeg -quality 90 -sample 2x2 "$work/1080p.ppm" > "$work/1080p.jpg"
convert-im6.q16 "$work/1080p.ppm" -compress none "$work/raw.tif"
tiffcp -c none "$work/raw.tif" "$work/1080p.tif"
rm "$work/1080p.ppm" "$work/raw.tif"

printf 'int main(void) { return 0; }\n' > "$work/bare.c"
cc -O2 "$work/bare.c" -o "$work/bare_c"
printf '#include <QCoreApplication>\nint main(int c, char** v) { QCoreApplication a(c, v); return 0; }\n' \
    > "$work/bare_qtcore.cpp"
# shellcheck disable=SC2046
c++ -O2 -fPIC "$work/bare_qtcore.cpp" -o "$work/bare_qtcore" $(pkg-config --cflags --libs Qt5Core)

echo "# shared libraries loaded"
for exe in "$(command -v tiffcp)" "$(command -v djpeg)" "$work/bare_qtcore" "$imgprobe" ${before:+"$before"}; do
    printf '%-50s %s\n' "$exe" "$(ldd "$exe" | wc -l)"
done | sed "s#$work/##g"

strip() { sed "s#$work/##g; s#$build/##g"; }
group() { # name, commands...
    echo "## $1"
    shift
    python3 "$alternate" -r "$rounds" -w 3 "$@" | strip
}
start=("tiffcp -h" "$work/bare_c" "$work/bare_qtcore" "$imgprobe info $work/1080p.tif")
[[ -z $before ]] || start+=("$before info $work/1080p.tif")
group start "${start[@]}"
tiff=("tiffcp -c none $work/1080p.tif $work/out.tif" "$imgprobe decode $work/1080p.tif /dev/null")
[[ -z $before ]] || tiff+=("$before decode $work/1080p.tif /dev/null")
group tiff "${tiff[@]}"
jpeg=("djpeg -outfile /dev/null $work/1080p.jpg" "$imgprobe decode $work/1080p.jpg /dev/null")
[[ -z $before ]] || jpeg+=("$before decode $work/1080p.jpg /dev/null")
group jpeg "${jpeg[@]}"
