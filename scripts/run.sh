#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it with the
# given arguments (under a virtual X server when there is no display).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target Velmoria_64
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  exec bash scripts/xvfb-session.sh -s "-screen 0 1600x1000x24" build/app/Velmoria_64 "$@"
fi
exec build/app/Velmoria_64 "$@"
