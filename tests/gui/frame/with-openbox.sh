#!/usr/bin/env bash
# Runs a command under openbox on the current X display: starts the window
# manager, waits until it has finished starting up, runs the command and
# stops the window manager again. Openbox announces itself on the root window
# (_NET_SUPPORTING_WM_CHECK) before it has taken the windows already there;
# the desktop's work area and the client lists follow once it has, so those
# are what the wait looks for (for up to a minute, polling). Openbox gets
# configuration and cache folders of its own: the system's configuration
# applies, whatever the user's is, and sessions running at once do not share
# its log. An openbox that quits while it starts is started again (twice at
# most), its output shown.
set -u
command -v openbox >/dev/null || { echo "openbox is not installed (scripts/install-deps.sh)" >&2; exit 1; }
command -v xprop >/dev/null || { echo "xprop is not installed (scripts/install-deps.sh)" >&2; exit 1; }
home="$(mktemp -d -t with-openbox.XXXXXX)" || exit 1
wm=
stop() {
  if [[ -n "$wm" ]]; then
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
  fi
  rm -rf "$home"
}
trap stop EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
ready() {
  local root
  root="$(xprop -root _NET_SUPPORTING_WM_CHECK _NET_WORKAREA _NET_CLIENT_LIST 2>/dev/null)" || return 1
  grep -q "_NET_SUPPORTING_WM_CHECK(WINDOW): window id" <<< "$root" &&
    grep -q "_NET_WORKAREA(CARDINAL) =" <<< "$root" &&
    grep -q "_NET_CLIENT_LIST(WINDOW)" <<< "$root"
}
# Starts openbox and waits until it is ready; 1 when it quits first (its
# output then goes to standard error), 2 when it is not ready in time.
start() {
  XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" openbox --sm-disable >"$home/output" 2>&1 &
  wm=$!
  SECONDS=0
  until ready; do
    if ! kill -0 "$wm" 2>/dev/null; then
      wait "$wm"
      echo "with-openbox: openbox quit while starting (status $?):" >&2
      wm=
      cat "$home/output" "$home"/cache/openbox/*.log >&2 2>/dev/null
      return 1
    fi
    if ((SECONDS >= 60)); then
      echo "with-openbox: openbox did not finish starting within 60 s" >&2
      return 2
    fi
    sleep 0.05
  done
}
# An openbox that quits while it starts is started again, twice at most.
for attempt in 1 2 3; do
  start
  case $? in
    0) break ;;
    1) ((attempt < 3)) || exit 1 ;;
    *) exit 1 ;;
  esac
done
"$@"
