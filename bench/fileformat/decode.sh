#!/usr/bin/env bash
# Whole-process decode of 6000 x 4000 pictures: imgprobe beside the codec
# libraries' own command-line tools, output thrown away by both.
#
# Usage: bench/fileformat/decode.sh <build folder> [rounds]
#
# The pictures are made on the spot from a corpus photo (kodim23.png)
# scaled up with netpbm: "smooth" as scaled, "grainy" with Gaussian noise
# added. JPEG at quality 90 with 4:2:0 and 4:4:4 sampling, WebP lossy at
# quality 75, and a 3000 x 2000 lossless WebP. Each pair is timed in one
# hyperfine run, then all commands run interleaved for the given number of
# rounds (default 15), which a machine whose load changes from second to
# second needs for a fair comparison: medians of wall time, CPU time (user
# + system), system time, and the largest peak memory. DECODE_BEFORE names
# another imgprobe (an earlier build) to run beside them.
set -euo pipefail

build=${1:?build folder}
rounds=${2:-15}
imgprobe="$build/tests/tools/imgprobe/imgprobe"
photo="${DECODE_PHOTO:-$(dirname "$0")/../../tests/corpus/image-png/benches/kodim23.png}"
for tool in hyperfine python3 pngtopnm pamscale pamaddnoise cjpeg djpeg cwebp dwebp; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[[ -x "$imgprobe" ]] || { echo "missing: $imgprobe (build the imgprobe target)" >&2; exit 1; }
[[ -f "$photo" ]] || { echo "missing: $photo (set DECODE_PHOTO)" >&2; exit 1; }
work=$(mktemp -d /dev/shm/decode.XXXXXX)
trap 'rm -rf "$work"' EXIT

pngtopnm "$photo" | pamscale -xsize 6000 -ysize 4000 -filter sinc > "$work/smooth.ppm" 2> /dev/null
pamaddnoise -type gaussian -sigma1 6 -sigma2 0 "$work/smooth.ppm" > "$work/grainy.ppm"
pamscale -xsize 3000 -ysize 2000 "$work/smooth.ppm" > "$work/small.ppm"
cjpeg -quality 90 -sample 2x2 "$work/smooth.ppm" > "$work/smooth-420.jpg"
cjpeg -quality 90 -sample 1x1 "$work/smooth.ppm" > "$work/smooth-444.jpg"
cjpeg -quality 90 -sample 2x2 "$work/grainy.ppm" > "$work/grainy-420.jpg"
cjpeg -quality 90 -sample 1x1 "$work/grainy.ppm" > "$work/grainy-444.jpg"
cwebp -quiet -q 75 "$work/smooth.ppm" -o "$work/smooth.webp"
cwebp -quiet -q 75 "$work/grainy.ppm" -o "$work/grainy.webp"
cwebp -quiet -lossless "$work/small.ppm" -o "$work/lossless.webp"
rm "$work"/*.ppm

export QT_QPA_PLATFORM=offscreen
before="${DECODE_BEFORE:-}"
commands=()
for f in smooth-420.jpg smooth-444.jpg grainy-420.jpg grainy-444.jpg smooth.webp grainy.webp lossless.webp; do
    if [[ $f == *.jpg ]]; then
        commands+=("$imgprobe decode $work/$f /dev/null" "djpeg -outfile /dev/null $work/$f")
    else
        commands+=("$imgprobe decode $work/$f /dev/null" "dwebp -quiet -ppm -o /dev/null $work/$f")
    fi
    [[ -z $before ]] || commands+=("$before decode $work/$f /dev/null")
done
step=$((${#commands[@]} / 7))

echo "# files"
find "$work" -type f -printf '%-16f %10s bytes\n' | sort
echo "# load: $(uptime | sed 's/.*load average: //')"
echo "# hyperfine, pair by pair"
for ((i = 0; i < ${#commands[@]}; i += step)); do
    hyperfine -N -w 2 -r 10 "${commands[@]:i:step}" 2>&1 | sed "s#$work/##g; s#$build/##g"
done

echo "# interleaved, $rounds rounds: medians"
python3 - "$rounds" "${commands[@]}" << 'EOF' | sed "s#$work/##g; s#$build/##g"
import os, statistics, sys, time

rounds = int(sys.argv[1])
commands = [c.split() for c in sys.argv[2:]]
runs = [[] for _ in commands]
for r in range(rounds + 1):  # the first round warms the caches
    for i, c in enumerate(commands):
        start = time.perf_counter()
        pid = os.fork()
        if pid == 0:
            null = os.open(os.devnull, os.O_WRONLY)
            os.dup2(null, 1)
            os.dup2(null, 2)
            try:
                os.execvp(c[0], c)
            finally:
                os._exit(127)
        _, status, usage = os.wait4(pid, 0)
        wall = time.perf_counter() - start
        if r > 0:
            runs[i].append((wall * 1e3, (usage.ru_utime + usage.ru_stime) * 1e3, usage.ru_stime * 1e3,
                            usage.ru_maxrss / 1024, status))
print("%-60s %9s %9s %9s %9s" % ("command", "wall ms", "cpu ms", "sys ms", "peak MB"))
for c, rs in zip(commands, runs):
    failed = sum(1 for x in rs if x[4] != 0)
    print("%-60s %9.1f %9.1f %9.1f %9.1f%s" % (
        " ".join(os.path.basename(a) for a in c)[-60:], statistics.median(x[0] for x in rs), statistics.median(x[1] for x in rs),
        statistics.median(x[2] for x in rs), max(x[3] for x in rs), " (%d failed)" % failed if failed else ""))
EOF
echo "# load: $(uptime | sed 's/.*load average: //')"
