#!/usr/bin/env bash
# Runs a command as a client of a private, headless weston, and always stops
# weston again. The command finds the compositor through WAYLAND_DISPLAY and
# XDG_RUNTIME_DIR, and its log, with a dump of the Wayland protocol, in
# WESTON_LOG; weston runs with --debug, which lets weston-screenshooter take
# pictures of the screen.
# Usage: weston-session.sh <weston> <command> [arguments...]
set -euo pipefail

weston=$1
shift

runtime=$(mktemp -d)
weston_pid=
stop_weston() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$runtime"
}
trap stop_weston EXIT
trap 'exit 1' HUP INT TERM

# Nothing on screen moves, so every picture of it shows the windows settled.
cat >"$runtime/weston.ini" <<'INI'
[shell]
animation=none
close-animation=none
startup-animation=none
focus-animation=none
INI

socket=wayland-test
XDG_RUNTIME_DIR=$runtime "$weston" --backend=headless-backend.so --use-pixman --idle-time=0 \
    --socket="$socket" --debug --config="$runtime/weston.ini" \
    --logger-scopes=log,proto --log="$runtime/weston.log" >/dev/null 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    if ! kill -0 "$weston_pid" 2>/dev/null; then
        echo "weston-session: weston did not start" >&2
        cat "$runtime/weston.log" >&2 || true
        exit 1
    fi
    sleep 0.1
done
[ -S "$runtime/$socket" ] || { echo "weston-session: no socket from weston" >&2; exit 1; }

status=0
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket WESTON_LOG=$runtime/weston.log \
    QT_QPA_PLATFORM=wayland "$@" || status=$?
if [ "$status" -ne 0 ]; then
    echo "weston-session: the log of weston, without the protocol dump:" >&2
    grep -v '\]\[proto\]' "$runtime/weston.log" >&2 || true
fi
exit "$status"
