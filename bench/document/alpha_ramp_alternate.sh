#!/usr/bin/env bash
# Layers whose alpha is uniform over many tiles but with a value that
# changes from tile to tile (a gentle ramp: one alpha level every 120
# pixels across 3000, so about half the tiles are uniform, over 26 values),
# composited by two builds' `imgprobe composite`, alternated round by round:
# four such layers in Soft Light and, as a control, in Multiply, at
# opacities 0.9, 0.8, 0.7 and 0.6 over an opaque backdrop, at 1 and 16
# threads. Prints wall, user and system seconds of every run and the md5 of
# the outputs (both builds must agree). Per-call work that depends on the
# layer alpha term (tables made for one alpha value and opacity) shows here
# where the one-alpha benchmark document does not show it.
#
# usage: bench/document/alpha_ramp_alternate.sh OLD_BINDIR NEW_BINDIR [ROUNDS] [WORKDIR]
#   BINDIR holds imgprobe (a copy of build/tests/tools/imgprobe/imgprobe).
# needs: /usr/bin/python3 with numpy, /usr/bin/time.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
old=$1
new=$2
rounds=${3:-5}
work=${4:-${TMPDIR:-/tmp}/alpha_ramp_alternate}
mkdir -p "$work"
if [ ! -f "$work/ramp.tif" ]; then
    /usr/bin/python3 - "$here" "$work" <<'EOF'
import sys
import numpy as np
sys.path.insert(0, sys.argv[1])
from composite_layers import write_tiff
out = sys.argv[2]
h, w = 2000, 3000
rng = np.random.default_rng(1)
bg = rng.integers(0, 256, (h, w, 4), dtype=np.uint8)
bg[..., 3] = 255
write_tiff(out + "/bg.tif", bg)
layer = rng.integers(0, 256, (h, w, 4), dtype=np.uint8)
x = np.arange(w)[None, :]
layer[..., 3] = (230 + (25 * x) // w).astype(np.uint8)
write_tiff(out + "/ramp.tif", layer)
EOF
fi
export QT_QPA_PLATFORM=offscreen
uptime
for r in $(seq 1 "$rounds"); do
    for mode in SoftLight Multiply; do
        for threads in 1 16; do
            for bin in "$old" "$new"; do
                label=$([ "$bin" = "$old" ] && echo old || echo new)
                (cd "$work" && ZORPA_OVERRIDE_THREADS=$threads /usr/bin/time -f "$label $mode threads $threads %e s wall %U s user %S s sys" \
                    "$bin/imgprobe" composite out-$label.pam bg.tif ramp.tif,mode=$mode,opacity=0.9 \
                    ramp.tif,mode=$mode,opacity=0.8 ramp.tif,mode=$mode,opacity=0.7 ramp.tif,mode=$mode,opacity=0.6 \
                    2>&1 >/dev/null | tail -1)
            done
            if ! cmp -s "$work/out-old.pam" "$work/out-new.pam"; then
                echo "DIFFERENT outputs: $mode threads $threads" >&2
                exit 1
            fi
        done
    done
done
uptime
md5sum "$work/out-new.pam"
