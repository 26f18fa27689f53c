#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command against the program as a screen reader meets it: on a
# private X server (Xvfb), with a private session bus and accessibility bus,
# the program started with its accessibility on. Everything started here is
# stopped, and its folders removed, on exit. The command finds the program's
# process id in VELMORA_PID.
# Usage: atspi-session.sh <program> <command> [arguments...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"

program=$1
shift

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    stop_processes_of "$work/run"
    stop_xvfb "$work"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

# The buses and all they start inherit these; nothing of the caller's is read.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
export XDG_DATA_HOME=$work/home/.local/share XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset AT_SPI_BUS_ADDRESS SESSION_MANAGER WAYLAND_DISPLAY QT_ACCESSIBILITY

start_xvfb "$work" 1024x768x24
export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --fork --nopidfile >/dev/null
/usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >"$work/at-spi.log" 2>&1 &

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/program.log" 2>&1 &
status=0
VELMORA_PID=$! "$@" || status=$?
if [ "$status" -ne 0 ]; then
    xvfb_state=ended
    ! kill -0 "$xvfb_pid" 2>/dev/null || xvfb_state=running
    echo "atspi-session: what the program, the accessibility bus and the X server" \
        "($DISPLAY, $xvfb_state) said:" >&2
    cat "$work/program.log" "$work/at-spi.log" "$work/xvfb.log" >&2
fi
exit "$status"
