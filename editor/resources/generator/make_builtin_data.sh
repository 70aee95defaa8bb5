#!/usr/bin/env bash
# Remakes the built-in preset files and the texture library from
# MakeBuiltinData.cxx. Usage: make_builtin_data.sh BUILD_DIR
# (a configured and built tree of this repository).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=$(cd "${1:?build dir}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
libs=$(find "$build" -name 'lib*.a' -not -path '*/tests/*' | sort)
g++ -std=c++17 -O1 -fPIC -I"$root" -I"$build" $(pkg-config --cflags Qt5Widgets) \
  "$here/MakeBuiltinData.cxx" -o "$work/make" -Wl,--start-group $libs -Wl,--end-group \
  $(pkg-config --libs Qt5Widgets Qt5Svg Qt5Network Qt5PrintSupport Qt5Concurrent) \
  -ljpeg -lwebp -lwebpdemux -lwebpmux -lraw -ldeflate -lz -lminizip -lfmt -lcpuinfo -lpthread
mkdir -p "$work/tex"
QT_QPA_PLATFORM=offscreen "$work/make" "$root/editor/resources/Presets" "$work/tex"
# Stored entries in a fixed order with a fixed date: the archive is the same
# on every run.
python3 - "$work/tex" "$root/editor/resources/FrameTextureLibrary.zip" <<'PY'
import os, sys, zipfile
src, dst = sys.argv[1], sys.argv[2]
# Each group's folder entry comes first: the library's tree hangs the group's
# folders under it (the folders themselves need no entries).
with zipfile.ZipFile(dst, 'w', zipfile.ZIP_STORED) as z:
    for d, _, files in sorted(os.walk(src)):
        rel = os.path.relpath(d, src)
        if rel != '.' and os.sep not in rel:
            z.writestr(zipfile.ZipInfo(rel + '/', date_time=(2026, 1, 1, 0, 0, 0)), b'')
        for f in sorted(files):
            p = os.path.join(d, f)
            info = zipfile.ZipInfo(os.path.relpath(p, src), date_time=(2026, 1, 1, 0, 0, 0))
            with open(p, 'rb') as fh:
                z.writestr(info, fh.read())
PY
