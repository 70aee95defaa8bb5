#!/usr/bin/env bash
# Runs a command under openbox on the current X display: starts the window
# manager, waits until it has announced itself on the root window, runs the
# command and stops the window manager again.
set -u
command -v openbox >/dev/null || { echo "openbox is not installed (scripts/install-deps.sh)" >&2; exit 1; }
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.05
done
# openbox announces itself before it has finished starting up.
sleep 0.5
"$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $rc
