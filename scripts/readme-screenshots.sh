#!/usr/bin/env bash
# Takes the README's screenshot: the editor window on a photograph with a
# Page Curl preset applied, drawn under a virtual X server by uiprobe's
# editor script (the real window, at 1280 x 820), stored as JPEG.
#   scripts/readme-screenshots.sh [BUILD_DIR [OUT_DIR [LANG...]]]
# BUILD_DIR (default build) is a configured tree; the uiprobe target is built
# in it. OUT_DIR (default docs/shots) receives editor-readme.jpg for English
# and editor-readme-LANG.jpg for every further language code (de fr es it pt
# jp ru).
# The photograph is the corpus's kodim23.png (tests/corpus, or
# ZORPA_CORPUS), a Kodak test picture released for unrestricted use.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
out="${2:-$root/docs/shots}"
shift $(($# > 2 ? 2 : $#))
corpus="${ZORPA_CORPUS:-$root/tests/corpus}"
photo="$corpus/image-png/benches/kodim23.png"
if [[ ! -f "$photo" ]]; then
  echo "readme-screenshots: no photograph at $photo (set ZORPA_CORPUS to the corpus folder)" >&2
  exit 1
fi
command -v Xvfb > /dev/null || { echo "readme-screenshots: Xvfb is missing (scripts/install-deps.sh)" >&2; exit 1; }
cmake --build "$build" -j8 --target uiprobe -- -l 24
probe="$build/tests/tools/uiprobe/uiprobe"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The settings and logs of the run stay in the scratch folder.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
       XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

shoot() { # LANG FILE
  cat > "$work/script.txt" <<EOF
lang $1
open $photo
effect Page Curl
preset Gold Reverse
run
shot $work/shot.png
close
EOF
  bash "$root/scripts/xvfb-session.sh" -s "-screen 0 1600x1000x24" "$probe" editor "$work/script.txt" > "$work/log.txt" 2>&1 || {
    cat "$work/log.txt" >&2
    echo "readme-screenshots: the window run failed ($1)" >&2
    exit 1
  }
  convert-im6.q16 "$work/shot.png" -strip -quality 88 "$2"
  echo "$2"
}

shoot en "$out/editor-readme.jpg"
for lang in "$@"; do
  shoot "$lang" "$out/editor-readme-$lang.jpg"
done
