#!/usr/bin/env bash
# Checks that every C++ source and header of the repository, the new files not
# yet added to git included, is laid out as .clang-format says. With --fix,
# rewrites the files that are not.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
mode=(--dry-run --Werror)
[[ "${1:-}" == --fix ]] && mode=(-i)
git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h' | xargs -0 -P "$(nproc)" -n 50 clang-format --style=file "${mode[@]}"
