#!/usr/bin/env bash
# Runs a command on a virtual X server of its own and stops the server after:
#   xvfb-session.sh [-a] [-s "server arguments"] command [arguments...]
# The server picks a free display itself and writes its number to a pipe once
# it accepts connections (-displayfd), so nothing waits for a ready signal
# that may already have come, and parallel sessions never race for a number.
# Access needs the session's own cookie (XAUTHORITY points to it); the server
# does not listen on TCP. The command's exit status is the script's.
set -u
server_args=()
while (($#)); do
  case "$1" in
    -a | --auto-servernum) shift ;;
    -s) read -r -a server_args <<< "${2-}"; shift 2 ;;
    --server-args=*) read -r -a server_args <<< "${1#*=}"; shift ;;
    --) shift; break ;;
    -*) echo "xvfb-session: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
(($#)) || { echo "xvfb-session: no command given" >&2; exit 2; }
command -v Xvfb > /dev/null || { echo "xvfb-session: Xvfb is missing (scripts/install-deps.sh)" >&2; exit 1; }

dir="$(mktemp -d -t xvfb-session.XXXXXX)" || exit 1
server=
stop() {
  if [[ -n "$server" ]]; then
    kill "$server" 2> /dev/null
    wait "$server" 2> /dev/null
  fi
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# One cookie valid for any display number: the number is known only once the
# server runs.
cookie="$(mcookie)" || exit 1
: > "$dir/auth"
name="$(printf 'MIT-MAGIC-COOKIE-1' | od -An -tx1 | tr -d ' \n')"
echo "ffff 0000  0000  0012 $name 0010 $cookie" | xauth -q -f "$dir/auth" nmerge - || {
  echo "xvfb-session: could not write the session's cookie" >&2
  exit 1
}

mkfifo "$dir/display" || exit 1
Xvfb -displayfd 3 -nolisten tcp -auth "$dir/auth" "${server_args[@]}" 3> "$dir/display" > "$dir/server.log" 2>&1 &
server=$!
number=
# The read ends at the number, at end of file when the server quits first,
# or after a minute.
read -r -t 60 number < "$dir/display"
if [[ ! "$number" =~ ^[0-9]+$ ]]; then
  echo "xvfb-session: Xvfb did not start:" >&2
  cat "$dir/server.log" >&2
  exit 1
fi

DISPLAY=":$number" XAUTHORITY="$dir/auth" "$@"
