#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   bash scripts/test.sh              plain RelWithDebInfo build in build/
#   ZORPA_SANITIZE=1 bash scripts/test.sh   ASan+UBSan build in build-asan/
#   ZORPA_TSAN=1 bash scripts/test.sh       ThreadSanitizer build in build-tsan/
# Extra arguments go to ctest (for example -R Pyramid).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh

build=build
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [[ "${ZORPA_SANITIZE:-0}" == 1 ]]; then
  build=build-asan; opts=(-DCMAKE_BUILD_TYPE=Debug -DZORPA_SANITIZE=ON -DZORPA_BUILD_BENCH=OFF)
elif [[ "${ZORPA_TSAN:-0}" == 1 ]]; then
  build=build-tsan; opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORPA_TSAN=ON -DZORPA_BUILD_BENCH=OFF)
fi

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
export QT_QPA_PLATFORM=offscreen
# Tests must not write into the user's real settings, log or crash folders.
test_home="$(mktemp -d)"
export HOME="$test_home" XDG_CONFIG_HOME="$test_home/.config" XDG_DATA_HOME="$test_home/.local/share" \
       XDG_CACHE_HOME="$test_home/.cache"
export CCACHE_DIR="${CCACHE_DIR:-/root/.cache/ccache}"
[[ -d "$CCACHE_DIR" ]] || mkdir -p "$CCACHE_DIR" 2>/dev/null || unset CCACHE_DIR

cmake -S . -B "$build" -G Ninja "${opts[@]}"
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" -j "$(nproc)" --output-on-failure "$@"
