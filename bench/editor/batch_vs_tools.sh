#!/usr/bin/env bash
# Batch throughput of the editor (Channel Mixer and Classic presets, JPEG to
# JPEG) beside shell loops of the same kind of work: vips recomb,
# ImageMagick -color-matrix, and imgprobe's load, effect and save per file.
# Usage: batch_vs_tools.sh BUILD_DIR [COUNT] (COUNT 6000 x 4000 JPEGs, 50 by
# default). Prints images per second for each.
set -euo pipefail
build=$(cd "${1:?build dir}" && pwd)
count=${2:-50}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src" "$work/out"
convert-im6.q16 -size 6000x4000 plasma:fractal -seed 7 -quality 90 "$work/one.jpg" 2>/dev/null ||
  convert-im6.q16 -size 6000x4000 gradient:navy-gold -quality 90 "$work/one.jpg"
for i in $(seq -w 1 "$count"); do cp "$work/one.jpg" "$work/src/p$i.jpg"; done
export QT_QPA_PLATFORM=offscreen HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
rate() { python3 -c "import sys; print('%-28s %6.2f images/s  (%.1f s)' % (sys.argv[1], int(sys.argv[2]) / float(sys.argv[3]), float(sys.argv[3])))" "$@"; }
# A failing command stops the script: a tool that fails at once would
# otherwise show as a very fast one.
timed() {
  local t0 t1
  t0=$(date +%s.%N)
  "$@" >/dev/null 2>"$work/err.txt" || { echo "failed: $*" >&2; cat "$work/err.txt" >&2; exit 1; }
  t1=$(date +%s.%N)
  python3 -c "print($t1 - $t0)"
}

for preset in "Channel Mixer|More Red" "Classic|Baroque"; do
  effect=${preset%%|*}; name=${preset#*|}
  rm -rf "$work/out"/*
  printf 'effect %s\npreset %s\nbatch %s %s - 3\n' "$effect" "$name" "$work/src" "$work/out" > "$work/script.txt"
  rate "editor $effect" "$count" "$(timed "$build/tests/tools/uiprobe/uiprobe" editor "$work/script.txt")"
done

matrix="1 0 0 0.108 0.796 0.18 0 0 1"
# vips reads a matrix file only with scale and offset on its first line.
printf '3 3 1 0\n1 0 0\n0.108 0.796 0.18\n0 0 1\n' > "$work/m.mat"
loop_vips() { for f in "$work"/src/*.jpg; do vips recomb "$f" "$work/out/v_$(basename "$f")" "$work/m.mat"; done; }
loop_im() { for f in "$work"/src/*.jpg; do convert-im6.q16 "$f" -color-matrix "$matrix" "$work/out/i_$(basename "$f")"; done; }
loop_probe() {
  for f in "$work"/src/*.jpg; do
    "$build/tests/tools/imgprobe/imgprobe" effect "Channel Mixer" "$f" "$work/out/p_$(basename "$f")" \
      "matrix1=1;0;0;0" "matrix2=0.108;0.796;0.18;0.269" "matrix3=0;0;1;0"
  done
}
rate "vips recomb loop" "$count" "$(timed loop_vips)"
rate "ImageMagick color-matrix" "$count" "$(timed loop_im)"
rate "imgprobe effect loop" "$count" "$(timed loop_probe)"
