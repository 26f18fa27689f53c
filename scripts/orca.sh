#!/usr/bin/env bash
# Runs Orca, the screen reader of Linux desktops, against the window, drives it
# with the keyboard the way a blind person would, and prints what Orca says
# after each key: the start, Tab through every control, typing a weight,
# pressing the button, the advice box, the way back to the weight and the
# results. Not part of the test command: it takes about a minute.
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
cleanup() {
    stop_processes_of "$work/run"
    sleep 1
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

orca --debug-file="$work/orca.log" >"$work/orca.out" 2>&1 &
orca=$!
wait_for_application orca
sleep 3

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/velmora.log" 2>&1 &
wait_for_application velmora
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Il tuo velmora')
# With no window manager, give the window the keyboard by hand.
xdotool windowfocus --sync "$window"
sleep 3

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
        xdotool key --clearmodifiers "$key"
        sleep 1.5
    done
    sleep 1.5
done

# Orca may still be speaking the last step; it writes its log when it exits.
sleep 3
kill -TERM "$orca"
for _ in $(seq 100); do
    kill -0 "$orca" 2>/dev/null || break
    sleep 0.1
done
[ -z "${ORCA_LOG:-}" ] || cp "$work/orca.log" "$ORCA_LOG"

/usr/bin/python3 - "$work/orca.log" "$work/steps" <<'EOF'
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
