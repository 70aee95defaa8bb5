#!/usr/bin/env bash
# A fuzzing campaign with clang's libFuzzer over the readers of hostile input
# (not part of CI): builds the fuzz entries with coverage, ASan and UBSan in
# build-libfuzzer/, then runs each target for SECONDS, at most JOBS at once
# and each under nice, on a corpus seeded from its committed seeds and kept
# regressions. Crashes, leaks and time-outs land in the artifacts folder; a
# summary line per target gives its executions, executions a second and
# findings.
#   bash scripts/fuzz-campaign.sh [SECONDS [JOBS [TARGET ...]]]
#   With no TARGET, every tests/<lib>/fuzz/fuzz_<name>.cpp entry.
# Beside an entry tests/<lib>/fuzz/fuzz_<name>.cpp, <name>.dict is its
# dictionary and <name>.options one line of further libFuzzer flags (such as
# a smaller -max_len).
# Each target runs in libFuzzer's fork mode with ZORPA_FUZZ_WORKERS (default
# 1) worker processes, so JOBS x WORKERS threads in all (the program's job
# pool is held to one thread a process); a crash, leak or time-out is kept
# and the campaign goes on.
# Each entry's own -dict and -max_len keep an execution to the structure it
# fuzzes; the readers' entries lower the picture limits and leave out the
# colour engine (tests/fileformat/fuzz/ReaderFuzzSetup.h) in a campaign.
# ZORPA_FUZZ_RUNS=N ends a target once it has run N inputs (SECONDS stays
# the cap), so that the quick targets hand their place to the slow ones.
# ZORPA_FUZZ_UNTIL=TIME (as date -d reads it, "02:58") ends the campaign
# then: a target starting later does not run, and none runs past it.
# ZORPA_FUZZ_RSS_MB (default 2048) is each worker's memory limit, so that
# JOBS x WORKERS of them stay within what a shared machine can spare.
# ZORPA_FUZZ_BUILD and ZORPA_FUZZ_WORK choose the build and work folders; the
# build folder is removed at the end unless ZORPA_FUZZ_KEEP=1.
# Needs clang and libclang-rt (Debian: clang, libclang-rt-14-dev).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds=${1:-600}
jobs=${2:-6}
shift $(($# > 2 ? 2 : $#))
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  # Every entry of the tree: tests/<lib>/fuzz/fuzz_<name>.cpp.
  for f in "$root"/tests/*/fuzz/fuzz_*.cpp; do
    f=${f##*/fuzz_}
    targets+=("${f%.cpp}")
  done
fi
build=${ZORPA_FUZZ_BUILD:-$root/build-libfuzzer}
work=${ZORPA_FUZZ_WORK:-$root/fuzz-campaign}
command -v clang++ >/dev/null || { echo "fuzz-campaign: clang++ is missing (apt-get install clang)"; exit 1; }

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORPA_SANITIZE=ON \
  -DZORPA_LIBFUZZER=ON -DZORPA_BUILD_BENCH=OFF >/dev/null
nice -n 10 cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"

# The folder of an entry's seeds: tests/<lib>/fuzz/seeds/<name>; its kept
# regressions beside them in tests/<lib>/regressions/<format>.
seeds_of() {
  local t=$1 d
  for d in "$root"/tests/*/fuzz/seeds/"$t"; do [[ -d $d ]] && echo "$d"; done
  # A folder with one entry may keep its seeds flat in seeds/ (tests/cmm).
  for d in "$root"/tests/*/fuzz; do
    [[ -f $d/fuzz_$t.cpp && -d $d/seeds && ! -d $d/seeds/$t ]] && echo "$d/seeds"
  done
  local format=${t%_meta}
  for d in "$root"/tests/*/regressions/"$format"; do [[ -d $d ]] && echo "$d"; done
}
binary_of() { find "$build/tests" -type f -name "fuzz_$1" -perm -u+x | head -n 1; }
# The entry's dictionary and extra flags, when it has them.
extras_of() {
  local t=$1 d
  for d in "$root"/tests/*/fuzz; do
    [[ -f $d/fuzz_$t.cpp ]] || continue
    [[ -f $d/$t.dict ]] && echo "-dict=$d/$t.dict"
    if [[ -f $d/$t.options ]]; then
      local flag
      for flag in $(grep -v '^#' "$d/$t.options"); do echo "$flag"; done
    fi
  done
}
workers=${ZORPA_FUZZ_WORKERS:-1}
runs=${ZORPA_FUZZ_RUNS:--1}
rss=${ZORPA_FUZZ_RSS_MB:-2048}
until_s=
[[ -z ${ZORPA_FUZZ_UNTIL:-} ]] || until_s=$(date -d "$ZORPA_FUZZ_UNTIL" +%s)
export ZORPA_OVERRIDE_THREADS=${ZORPA_OVERRIDE_THREADS:-1}
# The readers' small limits and no colour engine (ReaderFuzzSetup.h).
export ZORPA_FUZZ_CAMPAIGN=1

mkdir -p "$work"
# Entries that go through a named file (the ODI reader, the pack archive)
# write one an execution: into a RAM-backed folder when the machine has one.
if [[ -d /dev/shm && -w /dev/shm ]]; then
  tmp=$(mktemp -d /dev/shm/zorpa-fuzz.XXXXXX)
  trap 'rm -rf "$tmp"' EXIT
  export TMPDIR=$tmp
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Fontconfig's configuration, loaded at the first font lookup and kept until
# exit, is no finding: its leaks are suppressed (only the font library's).
# The full unwinder lets the suppressions see frames of libraries built
# without frame pointers. An empty LSAN_OPTIONS keeps every report.
export LSAN_OPTIONS=${LSAN_OPTIONS-suppressions=$root/tests/common/lsan-fonts.supp:fast_unwind_on_malloc=0}
export QT_QPA_PLATFORM=offscreen
# The readers' log lines on every input would fill the logs by the gigabyte.
export QT_LOGGING_RULES=${QT_LOGGING_RULES:-*=false}
run_one() {
  local t=$1 bin corpus artifacts w
  bin=$(binary_of "$t")
  corpus="$work/corpus/$t"
  artifacts="$work/artifacts/$t/"
  mkdir -p "$corpus" "$artifacts"
  mapfile -t inputs < <(seeds_of "$t")
  mapfile -t extras < <(extras_of "$t")
  local budget=$seconds
  if [[ -n $until_s ]]; then
    local left=$((until_s - $(date +%s)))
    ((left < budget)) && budget=$left
    ((budget > 0)) || { echo "fuzz-campaign: no time left for $t"; return; }
  fi
  # The later flags win: an entry's own -max_len replaces the default.
  nice -n 10 "$bin" -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$budget" -runs="$runs" -timeout=25 -rss_limit_mb="$rss" -max_len=262144 -print_final_stats=1 \
    -artifact_prefix="$artifacts" "${extras[@]}" "$corpus" "${inputs[@]}" >"$work/$t.log" 2>&1 || true
}
running=0
for t in "${targets[@]}"; do
  [[ -n $(binary_of "$t") ]] || { echo "fuzz-campaign: no fuzz_$t in $build"; exit 1; }
  run_one "$t" &
  running=$((running + 1))
  if ((running >= jobs)); then
    wait -n
    running=$((running - 1))
  fi
done
wait

printf '%-14s %12s %8s %10s %10s %s\n' target execs seconds execs/s corpus findings
for t in "${targets[@]}"; do
  # The fork mode's last progress line: "#RUNS: cov: ... time: SECONDSs ...".
  line=$(grep -E '^#[0-9]+: cov:' "$work/$t.log" | tail -n 1 || true)
  execs=$(sed -nE 's/^#([0-9]+):.*/\1/p' <<<"$line")
  spent=$(sed -nE 's/.* time: ([0-9]+)s.*/\1/p' <<<"$line")
  rate=$([[ -n $execs && ${spent:-0} -gt 0 ]] && echo $((execs / spent)) || echo "?")
  found=$(find "$work/artifacts/$t" -type f | wc -l)
  size=$(find "$work/corpus/$t" -type f | wc -l)
  printf '%-14s %12s %8s %10s %10s %s\n' "$t" "${execs:-?}" "${spent:-?}" "$rate" "$size" "$found"
done
if [[ "${ZORPA_FUZZ_KEEP:-0}" != 1 ]]; then
  rm -rf "$build"
fi
