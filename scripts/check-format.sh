#!/usr/bin/env bash
# Checks that every C++ source and header the repository tracks is laid out
# as .clang-format says. With --fix, rewrites the files that are not.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
mode=(--dry-run --Werror)
[[ "${1:-}" == --fix ]] && mode=(-i)
git ls-files -z '*.cpp' '*.h' | xargs -0 -P "$(nproc)" -n 50 clang-format --style=file "${mode[@]}"
