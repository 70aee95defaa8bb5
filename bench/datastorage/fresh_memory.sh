#!/usr/bin/env bash
# Work that runs in fresh tile memory, whole processes of two builds
# alternated round by round: the smooth and the grainy 24 MP JPEG decodes
# (pictures as bench/fileformat/jpeg_codec.sh makes them), an uncompressed
# 24 MP TIFF decode, Glamour at 24 MP (the plasma picture of
# bench/effects/effects_peak_memory.sh), and the first composite of a freshly
# built 6000 x 4000 document of six layers at 8 and 16 bits
# (BM_FirstComposite in bench/document/first_composite_bench.cpp, one
# process per composite; its own time of the composite is printed, not the
# document's making).
#
# Usage: bench/datastorage/fresh_memory.sh OLD_DIR NEW_DIR [rounds]
#   each DIR holds imgprobe, imgprobe-effects and bench_document (copies of
#   BUILD/tests/tools/imgprobe/imgprobe* and BUILD/bench/document/bench_document).
#   FRESH_ONLY=decode|effect|composite runs one group.
#
# The cost of a process's first touch of memory swings with the machine's
# state (on a guest whose host takes free memory back, the host faults it in
# again): compare the two builds only within one run, and read the system
# time ("sys") and the page faults beside the wall time. The first line
# prints a quick check: the system time of a smooth 24 MP decode by the old
# build (far over 50 ms means fresh memory is slow at the moment).
set -euo pipefail
old=${1:?old build folder}
new=${2:?new build folder}
rounds=${3:-8}
only=${FRESH_ONLY:-}
here="$(cd "$(dirname "$0")" && pwd)"
alternate="$here/../fileformat/alternate.py"
photo="${JPEG_PHOTO:-$(dirname "$0")/../../tests/corpus/image-png/benches/kodim23.png}"
for tool in python3 pngtopnm pamscale pamaddnoise cjpeg pnmtotiff convert-im6.q16; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done
work=$(mktemp -d /dev/shm/freshmem.XXXXXX)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"

pngtopnm "$photo" | pamscale -xsize 6000 -ysize 4000 -filter sinc 2> /dev/null > "$work/smooth.ppm"
pamaddnoise -type gaussian -sigma1 6 -sigma2 0 < "$work/smooth.ppm" > "$work/grain.ppm"
cjpeg -quality 90 -sample 2x2 "$work/smooth.ppm" > "$work/smooth24.jpg"
cjpeg -quality 90 -sample 2x2 "$work/grain.ppm" > "$work/grain24.jpg"
pnmtotiff -none "$work/grain.ppm" > "$work/raw24.tif" 2> /dev/null
rm "$work/smooth.ppm" "$work/grain.ppm"

strip() { sed "s#$work/##g"; }
/usr/bin/time -f "# fresh memory check: smooth 24 MP decode wall %e s, user %U s, sys %S s" \
    "$old/imgprobe" decode "$work/smooth24.jpg" /dev/null 2>&1 | grep '^#'
echo "# load: $(uptime | sed 's/.*load average: //')"

if [[ -z $only || $only == decode ]]; then
    for f in smooth24.jpg grain24.jpg raw24.tif; do
        echo "## decode $f"
        python3 "$alternate" -r "$rounds" -w 1 "$old/imgprobe decode $work/$f /dev/null" \
            "$new/imgprobe decode $work/$f /dev/null" | strip
    done
fi
if [[ -z $only || $only == effect ]]; then
    convert-im6.q16 -size 6000x4000 -seed 7 plasma:'#e8b8a0-#a06048' -depth 8 -alpha off "pam:$work/plasma.pam"
    echo "## effect Glamour, 6000 x 4000"
    python3 "$alternate" -r "$rounds" -w 1 \
        "$old/imgprobe --with-test-format effect Glamour $work/plasma.pam $work/old.pam" \
        "$new/imgprobe --with-test-format effect Glamour $work/plasma.pam $work/new.pam" 2> /dev/null | strip
    cmp "$work/old.pam" "$work/new.pam" && echo "# same output"
    rm -f "$work/plasma.pam" "$work/old.pam" "$work/new.pam"
fi
if [[ -z $only || $only == composite ]]; then
    for type in -1 -2; do
        echo "## first composite, type $type (per process: ms wall, faults, user ms, sys ms)"
        for r in $(seq "$rounds"); do
            for d in "$old" "$new"; do
                line=$("$d/bench_document" --benchmark_filter="BM_FirstComposite/$type/" 2> /dev/null | grep '^BM_FirstComposite')
                echo "$d $line"
            done
        done | python3 -c '
import re, statistics, sys
rows = {}
order = []
for line in sys.stdin:
    d = line.split()[0]
    m = re.search(r"real_time\s+([\d.]+) ms", line)
    f = re.search(r"faults=([\d.]+)(k?)", line)
    u = re.search(r"user_ms=([\d.]+)", line)
    s = re.search(r"sys_ms=([\d.]+)", line)
    if d not in rows:
        rows[d] = []
        order.append(d)
    rows[d].append((float(m.group(1)), float(f.group(1)) * (1000 if f.group(2) else 1),
                    float(u.group(1)), float(s.group(1))))
for d in order:
    cols = list(zip(*rows[d]))
    w = sorted(cols[0])
    q = statistics.quantiles(w, n=4) if len(w) > 1 else [w[0]] * 3
    print(f"{d}\n  wall {statistics.median(w):8.1f} ms [{q[0]:.1f} .. {q[2]:.1f}]  faults {statistics.median(cols[1]):8.0f}"
          f"  user {statistics.median(cols[2]):7.1f}  sys {statistics.median(cols[3]):7.1f} ms  (n={len(w)})")
'
    done
fi
echo "# load: $(uptime | sed 's/.*load average: //')"
