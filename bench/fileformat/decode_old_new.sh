#!/usr/bin/env bash
# Byte-identical decodes of two imgprobe builds: every file given (or the
# corpus TIFFs and JPEGs when none are) decoded to PAM by both at thread
# counts 1, 3 and 16, the md5 of each output compared. Files that fail in
# both builds alike are counted apart; a file that fails in one build only,
# or decodes to other bytes, is listed and makes the script fail.
#
# Usage: bench/fileformat/decode_old_new.sh <old imgprobe> <new imgprobe> [file...]
# THREADS overrides the thread counts ("1 16" for a quick pass).
set -uo pipefail

old=$(realpath "${1:?old imgprobe}")
new=$(realpath "${2:?new imgprobe}")
shift 2
files=("$@")
if [[ ${#files[@]} -eq 0 ]]; then
    corpus=${ZORPA_CORPUS:-$(dirname "$0")/../../tests/corpus}
    mapfile -t files < <(find "$corpus" -type f \( -iname '*.tif' -o -iname '*.tiff' -o -iname '*.jpg' -o -iname '*.jpeg' \) | sort)
fi
threads=${THREADS:-1 3 16}
work=$(mktemp -d /tmp/decode-old-new.XXXXXX)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

same=0 failedBoth=0 differ=0
for f in "${files[@]}"; do
    for t in $threads; do
        sums=()
        for p in "$old" "$new"; do
            if ZORPA_OVERRIDE_THREADS=$t "$p" decode "$f" "$work/o.pam" > /dev/null 2>&1; then
                sums+=("$(md5sum < "$work/o.pam" | cut -d' ' -f1)")
            else
                sums+=(failed)
            fi
            rm -f "$work/o.pam"
        done
        if [[ ${sums[0]} != "${sums[1]}" ]]; then
            echo "differ (threads $t): $f: old ${sums[0]} new ${sums[1]}"
            differ=$((differ + 1))
        elif [[ ${sums[0]} == failed ]]; then
            failedBoth=$((failedBoth + 1))
        else
            same=$((same + 1))
        fi
    done
done
echo "same $same, failed in both $failedBoth, differ $differ (files ${#files[@]}, threads $threads)"
[[ $differ -eq 0 ]]
