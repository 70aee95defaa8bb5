#!/usr/bin/env bash
# Whole-process decodes of gray JPEG pictures (the striped road of large
# ones) against djpeg and, when given, an earlier imgprobe, alternated
# round by round by alternate.py: wall time, processor time (user and system
# apart), page faults and peak memory of each.
#
# Usage: bench/fileformat/jpeg_gray_alternate.sh <build folder> [rounds] [earlier imgprobe]
#
# Pictures, made on the spot from a corpus photo (kodim23.png) as
# jpeg_codec.sh makes them: 6000 x 4000 smooth (pamscale -filter sinc) and
# grainy (pamaddnoise -type gaussian -sigma1 6), and 1920 x 1080, each
# `cjpeg -quality 90 -grayscale`; and the smooth one as cjpeg's 4:2:0 to
# show a colour picture's road beside them. Peer command per picture:
# `djpeg -outfile /dev/null F`; ours `imgprobe decode F /dev/null`.
# The grainy picture runs a third of the rounds (it takes five times as
# long).
set -euo pipefail

build=${1:?build folder}
rounds=${2:-20}
before=${3:-}
imgprobe="$build/tests/tools/imgprobe/imgprobe"
photo="${JPEG_PHOTO:-$(dirname "$0")/../../tests/corpus/image-png/benches/kodim23.png}"
alternate="$(dirname "$0")/alternate.py"
for tool in python3 pngtopnm pamscale pamaddnoise ppmtopgm cjpeg djpeg; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[[ -x "$imgprobe" ]] || { echo "missing: $imgprobe (build the imgprobe target)" >&2; exit 1; }
work=$(mktemp -d /dev/shm/jpeggray.XXXXXX)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"

pngtopnm "$photo" | pamscale -xsize 6000 -ysize 4000 -filter sinc 2> /dev/null > "$work/smooth.ppm"
pamaddnoise -type gaussian -sigma1 6 -sigma2 0 < "$work/smooth.ppm" > "$work/grainy.ppm"
pamscale -xsize 1920 -ysize 1080 "$work/grainy.ppm" > "$work/1080p.ppm"
for f in smooth grainy 1080p; do
    ppmtopgm "$work/$f.ppm" | cjpeg -quality 90 -grayscale > "$work/$f-gray.jpg"
done
cjpeg -quality 90 -sample 2x2 "$work/smooth.ppm" > "$work/smooth-420.jpg"
rm "$work"/*.ppm

echo "# load: $(uptime | sed 's/.*load average: //')"
for f in smooth-gray grainy-gray 1080p-gray smooth-420; do
    r=$rounds
    [[ $f != grainy-gray ]] || r=$(( (rounds + 2) / 3 ))
    echo "## decode $f.jpg ($(stat -c %s "$work/$f.jpg") bytes), $r rounds"
    commands=("djpeg -outfile /dev/null $work/$f.jpg" "$imgprobe decode $work/$f.jpg /dev/null")
    [[ -z $before ]] || commands+=("$before decode $work/$f.jpg /dev/null")
    python3 "$alternate" -r "$r" -w 2 "${commands[@]}" | sed "s#$work/##g; s#$build/##g"
done
echo "# load: $(uptime | sed 's/.*load average: //')"
