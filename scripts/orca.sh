#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs Orca, the screen reader of Linux desktops, against the window, drives it
# with the keyboard the way a blind person would, and prints what Orca says
# after each key: the start, Tab through every control, typing a weight,
# pressing the button, the advice box, the way back to the weight and the
# results. Not part of the test command: it takes about a minute. It waits
# for what it needs (Orca ready, each key heard and all it said about it),
# never a fixed time, and says what never came.
#
# Everything runs privately and is stopped and removed on exit: an X server
# (Xvfb, no window manager), a session bus and the accessibility bus, a home
# and XDG folders of its own, and speech-dispatcher with a silent sound output.
# Nothing of the caller's settings is read or changed.
#
#   scripts/orca.sh [program]    (default: the release build's, built first)
# ORCA_DISPLAY=:81 picks the X display (default: the first free one);
# ORCA_LOG=<file> keeps Orca's whole debug log.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${build_packages[@]}" orca speech-dispatcher speech-dispatcher-espeak-ng \
    speech-dispatcher-audio-plugins python3-pyatspi at-spi2-core dbus dbus-x11 \
    dconf-gsettings-backend libglib2.0-bin xvfb xdotool locales
if [ $# -ge 1 ]; then
    program=$(realpath "$1")
else
    build_preset release >/dev/null
    program=$(built_in release window/velmora)
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-orca.XXXXXX")
xvfb_pid=
# Whether a process still runs with the given runtime folder, as all this
# script starts does.
processes_of() {
    local environ
    for environ in /proc/[0-9]*/environ; do
        { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "XDG_RUNTIME_DIR=$1" && return 0
    done
    return 1
}
cleanup() {
    stop_processes_of "$work/run"
    # The buses and Orca go before their display does.
    for _ in $(seq 50); do
        processes_of "$work/run" || break
        sleep 0.1
    done
    stop_xvfb "$work"
}
trap cleanup EXIT

# The folders come first: the buses and everything they start inherit them.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_STATE_HOME=$work/home/.local/state
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER WAYLAND_DISPLAY \
    LANGUAGE LC_ALL QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON
# Orca speaks Italian, as a person here would hear it. The locale is built in
# the private folder when the system lacks it.
export LANG=it_IT.UTF-8
if ! locale -a 2>/dev/null | grep -qix 'it_IT.utf8'; then
    mkdir -p "$work/locale"
    localedef -i it_IT -f UTF-8 "$work/locale/it_IT.UTF-8"
    export LOCPATH=$work/locale
fi

# Speech goes nowhere: the default sound output hangs without a sound card.
cp -r /etc/speech-dispatcher "$XDG_CONFIG_HOME/speech-dispatcher"
sed -i 's/^#* *AudioOutputMethod .*/AudioOutputMethod "libao"/' \
    "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
echo 'default_driver=null' >"$HOME/.libao"

start_xvfb "$work" 1024x768x24 "${ORCA_DISPLAY:-}"

eval "$(dbus-launch --sh-syntax)"
/usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >"$work/at-spi.log" 2>&1 &
gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled true
gsettings set org.gnome.desktop.interface toolkit-accessibility true

# Waits until an application of that name is on the accessibility bus.
wait_for_application() {
    /usr/bin/python3 - "$1" <<'EOF'
import sys, time
import pyatspi
for _ in range(150):
    if any(app and app.name == sys.argv[1] for app in pyatspi.Registry.getDesktop(0)):
        sys.exit(0)
    time.sleep(0.2)
sys.exit(f"{sys.argv[1]} never appeared on the accessibility bus")
EOF
}

# Orca's log, read as Orca writes it: through a terminal (script), Orca
# writes each line as it goes, where to a file it would write in blocks.
log=$work/orca.log
: >"$log"
script -qfec "orca --debug-file=/dev/stdout" "$log" </dev/null >/dev/null 2>&1 &

log_lines() {
    wc -l <"$log"
}

# Waits until a line of Orca's log after the given line matches the pattern.
wait_for_log() { # <grep pattern> <line> <what the line tells>
    for _ in $(seq 300); do
        tail -n +"$(($2 + 1))" "$log" | grep -q -- "$1" && return 0
        sleep 0.1
    done
    echo "orca.sh: Orca's log never told $3" >&2
    exit 1
}

# Waits until Orca has said and done all it will for now: its log still for a
# second (between two keys it logs nothing).
wait_for_quiet_orca() {
    local size last=-1 still=0
    for _ in $(seq 300); do
        size=$(stat -c %s "$log")
        if [ "$size" = "$last" ]; then still=$((still + 1)); else still=0 last=$size; fi
        [ "$still" -lt 10 ] || return 0
        sleep 0.1
    done
    echo "orca.sh: Orca never fell quiet" >&2
    exit 1
}

wait_for_log 'ORCA: Starting registry' 0 "that Orca started"
wait_for_quiet_orca

shown=$(log_lines)
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/velmora.log" 2>&1 &
wait_for_application velmora
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Il tuo velmora')
# With no window manager, give the window the keyboard by hand.
xdotool windowfocus --sync "$window"
wait_for_log 'SPEECH OUTPUT' "$shown" "that Orca spoke of the window"
wait_for_quiet_orca

# The steps: a title and the keys, one xdotool key argument each. What Orca
# says is sorted under the step whose keys it heard before saying it.
steps=(
    "Tab: to the button|Tab"
    "Tab: to Peso|Tab"
    "Tab: to altezza|Tab"
    "Tab: to broca, empty|Tab"
    "Tab: to lorenz, empty|Tab"
    "Tab: to imc, empty|Tab"
    "Tab: back to the sex selector|Tab"
    "Tab, Tab: to Peso|Tab Tab"
    "Typing 80 over the selected 60|8 0"
    "Shift+Tab: to the button|shift+Tab"
    "Space: press the button; the advice box opens|space"
    "Return: OK closes the box; back in Peso|Return"
    "Tab: to altezza|Tab"
    "Tab: to broca|Tab"
    "Tab: to lorenz|Tab"
    "Tab: to imc|Tab"
)
: >"$work/steps"
for step in "${steps[@]}"; do
    echo "$step" >>"$work/steps"
    for key in ${step#*|}; do
        pressed=$(log_lines)
        xdotool key --clearmodifiers "$key"
        wait_for_log 'KEYBOARD_EVENT:  type=ATSPI_KEY_PRESSED_EVENT' "$pressed" "that Orca heard $key"
        wait_for_quiet_orca
    done
done
[ -z "${ORCA_LOG:-}" ] || cp "$log" "$ORCA_LOG"

/usr/bin/python3 - "$log" "$work/steps" <<'EOF'
import re, sys

log = open(sys.argv[1], encoding="utf-8", errors="replace").read().splitlines()
steps = []
for line in open(sys.argv[2], encoding="utf-8"):
    title, keys = line.rstrip("\n").split("|")
    # Orca logs the key a combination ends in, not its modifiers.
    steps.append((title, [key.split("+")[-1] for key in keys.split()]))

modifiers = {"Shift_L", "Shift_R", "Control_L", "Control_R", "Alt_L", "Alt_R"}
keys = {"ISO_Left_Tab": "Tab"}
print("== Start: the window opens, the focus in the sex selector")
expected, index = [], -1
for i, line in enumerate(log):
    if line.startswith("KEYBOARD_EVENT:  type=ATSPI_KEY_PRESSED_EVENT"):
        name = next(re.search(r"keyval_name=\((.*)\)", l).group(1)
                    for l in log[i:i + 8] if "keyval_name=" in l)
        if not expected and index + 1 < len(steps):
            index += 1
            title, expected = steps[index][0], list(steps[index][1])
            print(f"\n== {title}")
        if name in modifiers:
            continue
        name = keys.get(name, name)
        if expected and expected[0] == name:
            expected.pop(0)
        else:
            print(f"   (key {name}, not expected here)")
        continue
    match = re.search(r"SPEECH OUTPUT: '(.*)'\s*(\{.*\})?$", line)
    if match and match.group(1).strip():
        print(f"   '{match.group(1)}'")
if index + 1 < len(steps) or expected:
    sys.exit("Orca did not hear every key; see ORCA_LOG")
EOF
