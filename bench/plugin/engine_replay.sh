#!/bin/bash
# The plug-in engine's speed from outside, with hyperfine: a 6000 x 4000
# RGBA 8-bit host image, the first built-in preset of Channel Mixer and of
# Classic replayed without a window through the filter library (hostprobe)
# beside imgprobe's effect command on the same picture in the same run; the
# host's copy of the image without any engine (hostprobe's own share); and an
# About call, which starts the engine and takes its first answers. Then the
# host calls alone as hostprobe times them (the filter library's entry from
# the first selector to Finish), with the host's own callbacks (its buffer
# copies) stated apart.
# Usage: bench/plugin/engine_replay.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-5}
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state
export XDG_CACHE_HOME=$work/cache QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"

hostprobe=$build/tests/tools/hostprobe/hostprobe
library=$build/app/plugin-filter/Velmoria_64.8bf
engine=$build/app/plugin-filter/Velmoria_64.plugin
driven=$build/tests/tools/enginedriver/driven_engine
imgprobe=$build/tests/tools/imgprobe/imgprobe
textures=$build/app/FrameTextureLibrary.zip

/usr/bin/python3 - "$work" <<'EOF'
import sys
w, h = 6000, 4000
row = bytearray(w * 4)
for x in range(w):
    row[4 * x:4 * x + 4] = bytes((x * 255 // (w - 1), 128, (x * 7) % 256, 255))
with open(sys.argv[1] + "/big.pam", "wb") as f:
    f.write(b"P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (w, h))
    for y in range(h):
        row[1::4] = bytes([(y * 255 // (h - 1))]) * w
        f.write(row)
small = bytearray()
for y in range(32):
    for x in range(48):
        small += bytes((x * 5, y * 7, 90, 255))
with open(sys.argv[1] + "/small.pam", "wb") as f:
    f.write(b"P7\nWIDTH 48\nHEIGHT 32\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" + small)
EOF

# The two forms of a preset: the window's own text (what the host records)
# and imgprobe's key=value lines, both from the first preset of the file.
presets() { # effect preset-file stem
  local effect=$1 file=$2 stem=$3
  /usr/bin/python3 - "$src/editor/resources/Presets/$file" "$work/$stem.txt" "$work/$stem.name" <<'EOF'
import sys, xml.etree.ElementTree as ET
first = ET.parse(sys.argv[1]).getroot().find("preset_define")
with open(sys.argv[2], "w") as out:
    for p in first.findall("param_define"):
        out.write("%s=%s\n" % (p.get("name"), p.get("url") if p.get("url") is not None else p.get("value")))
open(sys.argv[3], "w").write(first.get("name"))
EOF
  printf 'select %s\npreset %s\nnote %s\ncancel\n' "$effect" "$(cat "$work/$stem.name")" "$work/$stem.note" \
    >"$work/$stem.driver"
  ZORPA_ENGINE_DRIVER=$work/$stem.driver "$hostprobe" "$library" "$work/small.pam" "$work/small_out.pam" \
    --interactive --engine "$driven" >/dev/null 2>&1 || true
  tail -n +3 "$work/$stem.note" >"$work/$stem.info"
}
presets "Channel Mixer" Matrix.arts mixer
presets "Classic" Classic.arts classic

uptime
"$hostprobe" "$library" "$work/big.pam" "$work/echo.pam" --fake-engine none >/dev/null
hyperfine --warmup 1 --runs "$runs" --export-markdown "$work/table.md" \
  -n "host: Channel Mixer" "$hostprobe $library $work/big.pam $work/h1.pam --effect 'Channel Mixer' --preset $work/mixer.info --engine $engine" \
  -n "imgprobe: Channel Mixer" "$imgprobe --with-test-format effect --as-engine --library $textures 'Channel Mixer' $work/big.pam $work/i1.pam --preset $work/mixer.txt" \
  -n "host: Classic" "$hostprobe $library $work/big.pam $work/h2.pam --effect Classic --preset $work/classic.info --engine $engine" \
  -n "imgprobe: Classic" "$imgprobe --with-test-format effect --as-engine --library $textures Classic $work/big.pam $work/i2.pam --preset $work/classic.txt" \
  -n "host: image copy, no engine" "$hostprobe $library $work/big.pam $work/echo.pam --fake-engine none" \
  -n "host: About (engine start)" "$hostprobe $library $work/small.pam $work/about.pam --about --engine $engine"
cat "$work/table.md"
for stem in mixer classic; do
  name=$([[ $stem == mixer ]] && echo "Channel Mixer" || echo Classic)
  for ((i = 0; i < runs; ++i)); do
    "$hostprobe" "$library" "$work/big.pam" "$work/h.pam" --effect "$name" --preset "$work/$stem.info" \
      --engine "$engine" 2>&1 | sed -n "s/^hostprobe: host calls/$name: host calls/p"
  done
done
uptime
