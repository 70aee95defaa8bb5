#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   bash scripts/test.sh                    plain RelWithDebInfo build in build/
#   ZORPA_SANITIZE=1 bash scripts/test.sh   ASan+UBSan build in build-asan/
#   ZORPA_TSAN=1 bash scripts/test.sh       ThreadSanitizer build in build-tsan/
#   ZORPA_DISABLE_SIMD=1 bash scripts/test.sh   the same tests on the scalar paths
# Extra arguments go to ctest (for example -R Pyramid).
# ZORPA_PRUNE_BUILDS=1 removes each build tree once its tests have run (CI,
# where the disk is small).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# Hundreds of tests read the public sample files of tests/corpus (listed in
# its SOURCES.md). Without them (a checkout that left them out) the suite
# stops here, once, instead of failing test by test.
corpus="$root/tests/corpus"
if [[ ! -f "$corpus/SOURCES.md" ]]; then
  echo "test.sh: the sample corpus is missing: it is expected in $corpus (with its SOURCES.md)" >&2
  exit 1
fi

bash scripts/install-deps.sh

# Every C++ file is laid out as .clang-format says (scripts/check-format.sh
# --fix rewrites the ones that are not). ZORPA_SKIP_FORMAT=1 leaves it out.
if [[ "${ZORPA_SKIP_FORMAT:-0}" != 1 ]]; then
  bash scripts/check-format.sh || { echo "format check: run bash scripts/check-format.sh --fix"; exit 1; }
fi

build=build
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [[ "${ZORPA_SANITIZE:-0}" == 1 ]]; then
  build=build-asan; opts=(-DCMAKE_BUILD_TYPE=Debug -DZORPA_SANITIZE=ON -DZORPA_BUILD_BENCH=OFF)
elif [[ "${ZORPA_TSAN:-0}" == 1 ]]; then
  build=build-tsan; opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORPA_TSAN=ON -DZORPA_BUILD_BENCH=OFF)
fi

# The print tests print through a real spooler: cupsd (started when it does
# not run) and a PDF queue of cups-pdf, added once. Jobs land in the PDF
# folder of the submitting user's home.
print_queue=VelmoriaTest
if ! pgrep -x cupsd >/dev/null 2>&1; then
  if [[ $(id -u) -eq 0 ]]; then /usr/sbin/cupsd; else sudo /usr/sbin/cupsd; fi
  for _ in $(seq 300); do lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
fi
if ! lpstat -p "$print_queue" >/dev/null 2>&1; then
  sudo_=(); [[ $(id -u) -eq 0 ]] || sudo_=(sudo)
  "${sudo_[@]}" lpadmin -p "$print_queue" -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -E 2>/dev/null
fi

cmake -S . -B "$build" -G Ninja "${opts[@]}"
cmake --build "$build" -j "$(nproc)"

# Tests run headless and must not touch the user's real settings, log or
# crash folders: give them a home of their own.
test_home="$(mktemp -d)"
trap 'rm -rf "$test_home"' EXIT
mkdir -p "$test_home/runtime" && chmod 700 "$test_home/runtime"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$test_home/runtime"
export HOME="$test_home" XDG_CONFIG_HOME="$test_home/.config" XDG_DATA_HOME="$test_home/.local/share" \
       XDG_CACHE_HOME="$test_home/.cache"
ctest --test-dir "$build" -j "$(nproc)" --output-on-failure "$@"
prune() { [[ "${ZORPA_PRUNE_BUILDS:-0}" != 1 ]] || rm -rf "$1"; }
prune "$build"

# Every reader's fuzz inputs and kept regressions replay under ASan+UBSan as
# well (only the replay executables and the libraries they need are built in
# this tree). ZORPA_SKIP_FUZZ=1 leaves it out for quick local runs.
if [[ "${ZORPA_SKIP_FUZZ:-0}" != 1 && "$build" == build && $# -eq 0 ]]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORPA_SANITIZE=ON -DZORPA_BUILD_BENCH=OFF
  cmake --build build-fuzz -j "$(nproc)" --target fuzz_replays
  ctest --test-dir build-fuzz -j "$(nproc)" --output-on-failure -R '^fuzz_'
  prune build-fuzz
fi

# The concurrency-heavy tests once more under ThreadSanitizer (build-tsan/):
# the core with its job pool, the data storage, the document model (its slow
# morphology and FFT cases left out), the colour engine's shared caches, the
# widget and image-view libraries (their offscreen tests), the vector layers'
# renderers (tiles painted side by side on the job pool), the SVG reader's
# picture (shapes drawn side by side and laid onto the canvas's blocks on the
# job pool: its painting suites, without the walk over the whole SVG suite),
# Glitch's generator (its row ranges and noise on the job pool), Glamour's
# bands, and the plug-in link (the filter library's worker and host threads,
# with hostprobe and the scripted engine built the same way).
# Each binary runs in shards side by side. ZORPA_SKIP_TSAN=1 leaves it out of
# a quick local run.
if [[ "${ZORPA_SKIP_TSAN:-0}" != 1 && "$build" == build && $# -eq 0 ]]; then
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORPA_TSAN=ON -DZORPA_BUILD_BENCH=OFF
  cmake --build build-tsan -j "$(nproc)" --target test_core test_datastorage test_document test_cmm \
    test_gui test_dataview test_plugin test_textshapes test_glitch_generate test_glamour_bands test_frost_paint \
    test_frame_masks test_fileformat hostprobe fake_engine \
    plugin_filter
  tsan_logs="$test_home/tsan"
  mkdir -p "$tsan_logs"
  pids=() names=()
  tsan_shards() { # binary shards filter [folder under tests/, when not the binary's name]
    local bin=$1 shards=$2 filter=$3 folder=${4:-$1} i
    for ((i = 0; i < shards; ++i)); do
      GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i "build-tsan/tests/$folder/test_$bin" --gtest_brief=1 \
        --gtest_filter="$filter" >"$tsan_logs/$bin-$i.log" 2>&1 &
      pids+=($!) names+=("$bin-$i")
    done
  }
  tsan_shards core 2 '*'
  tsan_shards datastorage 8 '*'
  tsan_shards document 8 '-MorphCircle.*:FFT.*'
  tsan_shards gui 2 '*'
  tsan_shards dataview 2 '*'
  tsan_shards plugin 2 '*'
  tsan_shards textshapes 2 '-VectorItemsProbe.*' document/textshapes
  tsan_shards glitch_generate 1 '*' effects
  tsan_shards glamour_bands 1 '*' effects
  tsan_shards frost_paint 1 '*' effects
  tsan_shards frame_masks 1 '*' effects
  tsan_shards fileformat 2 \
    'Files/SvgManyLayers.*:SvgManyLayersDrawing.*:SvgLargeShapes.*-SvgLargeShapes.PictureOfEachSuiteFileIsItsComposite'
  tsan_shards cmm 1 'XFormCache*:ProfileRegistry*:ConverterFactory*:PlaneImageEngine*:XFormProcessing*:CmmColorValueEngine*'
  bad=0
  for k in "${!pids[@]}"; do
    if ! wait "${pids[$k]}"; then
      bad=$((bad + 1))
      echo "ThreadSanitizer stage: ${names[$k]} failed:"
      cat "$tsan_logs/${names[$k]}.log"
    fi
  done
  prune build-tsan
  if ((bad > 0)); then
    echo "ThreadSanitizer stage: $bad of ${#pids[@]} shards failed"
    exit 1
  fi
  echo "ThreadSanitizer stage: all ${#pids[@]} shards clean"
fi
