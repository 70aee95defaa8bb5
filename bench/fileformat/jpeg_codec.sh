#!/usr/bin/env bash
# Whole-process JPEG decode and encode beside libjpeg's own tools, and the
# size of the markers a save writes before the frame.
#
# Usage: bench/fileformat/jpeg_codec.sh <build folder> [runs]
#
# The pictures are made on the spot from a corpus photo (kodim23.png of
# tests/corpus, or JPEG_PHOTO)
# scaled with netpbm to 6000 x 4000 (24 MP, with Gaussian grain), to
# 1920 x 1080, and to 6000 x 4000 without grain (smooth: libjpeg decodes it
# about twice as fast as the grainy one, so the costs beside libjpeg's own
# weigh more). Decoding: `imgprobe decode` (PAM thrown away) against
# `djpeg` (PPM thrown away) of cjpeg's quality 90 4:2:0 files, and of the
# 24 MP pictures also as 4:2:2 (`-sample 2x1`), 4:4:4 (`-sample 1x1`) and
# gray (`-grayscale`), alternated round by round by alternate.py (wall
# median and quartiles, user and system time, page faults, peak memory).
# JPEG_SAMPLINGS limits the 24 MP codings decoded (default
# "2x2 2x1 1x1 gray"). Encoding:
# `imgprobe convert` of the same picture as PAM (the test format) to JPEG at quality 90 against `cjpeg
# -quality 90 -sample 1x1 -optimize`, which codes what our save codes (4:4:4,
# optimal Huffman tables), and plain `cjpeg -quality 90` (4:2:0, default
# tables) for reference. JPEG_BEFORE names another imgprobe (an earlier
# build, with its imgprobe-effects beside it) to run beside them. Each
# encoding group is one hyperfine run. runs is the rounds of each decoding
# group and the runs of each encoding command.
set -euo pipefail

build=${1:?build folder}
runs=${2:-8}
imgprobe="$build/tests/tools/imgprobe/imgprobe"
photo="${JPEG_PHOTO:-$(dirname "$0")/../../tests/corpus/image-png/benches/kodim23.png}"
alternate="$(dirname "$0")/alternate.py"
for tool in hyperfine python3 pngtopnm pamscale pamaddnoise cjpeg djpeg; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[[ -x "$imgprobe" ]] || { echo "missing: $imgprobe (build the imgprobe target)" >&2; exit 1; }
[[ -f "$photo" ]] || { echo "missing: $photo (set JPEG_PHOTO)" >&2; exit 1; }
work=$(mktemp -d /dev/shm/jpegcodec.XXXXXX)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"

pngtopnm "$photo" | pamscale -xsize 6000 -ysize 4000 -filter sinc 2> /dev/null > "$work/smooth24mp.ppm"
pamaddnoise -type gaussian -sigma1 6 -sigma2 0 < "$work/smooth24mp.ppm" > "$work/24mp.ppm"
pamscale -xsize 1920 -ysize 1080 "$work/24mp.ppm" > "$work/1080p.ppm"
samplings=${JPEG_SAMPLINGS:-2x2 2x1 1x1 gray}
for f in 24mp smooth24mp 1080p; do
    cjpeg -quality 90 -sample 2x2 "$work/$f.ppm" > "$work/$f.jpg"
done
decoded=()
for s in $samplings; do
    for f in 24mp smooth24mp; do
        case $s in
            2x2) decoded+=("$f") ;;
            gray) cjpeg -quality 90 -grayscale "$work/$f.ppm" > "$work/$f-gray.jpg"; decoded+=("$f-gray") ;;
            *) cjpeg -quality 90 -sample "$s" "$work/$f.ppm" > "$work/$f-$s.jpg"; decoded+=("$f-$s") ;;
        esac
    done
done
decoded+=(1080p)
rm "$work/smooth24mp.ppm"

pamtopam < "$work/24mp.ppm" > "$work/24mp.pam"
pamtopam < "$work/1080p.ppm" > "$work/1080p.pam"
# The segments from SOI to the first DQT of the frame (walked by length, so
# an EXIF thumbnail's own tables are not taken for the frame's).
markers='
import struct, sys
d = open(sys.argv[1], "rb").read()
i = 2
while d[i + 1] != 0xDB:
    i += 2 + struct.unpack(">H", d[i + 2:i + 4])[0]
print(i)'

before="${JPEG_BEFORE:-}"
strip() { sed "s#$work/##g; s#$build/##g"; }
echo "# load: $(uptime | sed 's/.*load average: //')"
for f in "${decoded[@]}"; do
    echo "## decode $f.jpg ($(stat -c %s "$work/$f.jpg") bytes)"
    commands=("djpeg -outfile /dev/null $work/$f.jpg" "$imgprobe decode $work/$f.jpg /dev/null")
    [[ -z $before ]] || commands+=("$before decode $work/$f.jpg /dev/null")
    python3 "$alternate" -r "$runs" -w 2 "${commands[@]}" | strip
done
for f in 24mp 1080p; do
    commands=("$imgprobe --with-test-format convert $work/$f.pam $work/ours.jpg Quality=90"
              "cjpeg -quality 90 -sample 1x1 -optimize -outfile $work/peer.jpg $work/$f.ppm"
              "cjpeg -quality 90 -outfile $work/plain.jpg $work/$f.ppm")
    [[ -z $before ]] || commands+=("$before --with-test-format convert $work/$f.pam $work/before.jpg Quality=90")
    hyperfine -N -w 1 -r "$runs" "${commands[@]}" 2>&1 | strip
    for out in ours peer before; do
        [[ -f $work/$out.jpg ]] || continue
        # The bytes before the first DQT: SOI and the application markers.
        head_bytes=$(python3 -c "$markers" "$work/$out.jpg")
        echo "# $f $out.jpg: $(stat -c %s "$work/$out.jpg") bytes, $head_bytes before the tables"
    done
done
echo "# load: $(uptime | sed 's/.*load average: //')"
