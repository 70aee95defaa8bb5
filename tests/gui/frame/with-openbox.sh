#!/usr/bin/env bash
# Runs a command under openbox on the current X display: starts the window
# manager, waits until it has finished starting up, runs the command and
# stops the window manager again. Openbox announces itself on the root window
# (_NET_SUPPORTING_WM_CHECK) before it has taken the windows already there;
# the desktop's work area and the client lists follow once it has, so those
# are what the wait looks for (for up to a minute, polling).
set -u
command -v openbox >/dev/null || { echo "openbox is not installed (scripts/install-deps.sh)" >&2; exit 1; }
command -v xprop >/dev/null || { echo "xprop is not installed (scripts/install-deps.sh)" >&2; exit 1; }
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
ready() {
  local root
  root="$(xprop -root _NET_SUPPORTING_WM_CHECK _NET_WORKAREA _NET_CLIENT_LIST 2>/dev/null)" || return 1
  grep -q "_NET_SUPPORTING_WM_CHECK(WINDOW): window id" <<< "$root" &&
    grep -q "_NET_WORKAREA(CARDINAL) =" <<< "$root" &&
    grep -q "_NET_CLIENT_LIST(WINDOW)" <<< "$root"
}
SECONDS=0
until ready; do
  if ! kill -0 "$wm" 2>/dev/null; then
    echo "with-openbox: openbox quit while starting" >&2
    exit 1
  fi
  if ((SECONDS >= 60)); then
    echo "with-openbox: openbox did not finish starting within 60 s" >&2
    kill "$wm" 2>/dev/null
    exit 1
  fi
  sleep 0.05
done
"$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $rc
