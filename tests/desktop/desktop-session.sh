#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command as a native Wayland client of a private compositor, the
# desktop named first, and always stops the compositor again:
#   weston        weston's desktop shell, headless
#   weston-kiosk  weston's kiosk shell, which makes every window fullscreen
#   cage          the wlroots kiosk, which maximizes every window; headless,
#                 as the account that runs this (as nobody for root)
#   mutter        GNOME's compositor, nested in a private X server
#   kwin          KDE's compositor, in its X11-windowed backend, likewise
# Each runs with its own runtime folder, home and session bus. The command
# finds it through WAYLAND_DISPLAY and XDG_RUNTIME_DIR; XDG_CURRENT_DESKTOP
# names the desktop as its own session does (GNOME, KDE; weston and cage set
# none). The command's own Wayland protocol log (WAYLAND_DEBUG) goes to
# DESKTOP_PROTOCOL_LOG, and DESKTOP_SCREENSHOT, where the desktop has one, is
# a command that writes a picture of the whole screen as the one PNG file in
# its working folder.
# A desktop that cannot run here is reported and the run ends with status 77,
# which the test suite counts as skipped.
# Usage: desktop-session.sh <desktop> <command> [arguments...]
set -euo pipefail

desktop=$1
shift

skip() {
    echo "SKIPPED: $desktop cannot run here: $*"
    exit 77
}

work=$(mktemp -d)
chmod 0755 "$work"
groups=()
ends_with_its_client=
# Gives the process group five seconds to end.
group_ends() { # <group>
    for _ in $(seq 50); do
        kill -0 -- "-$1" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}
# Every server runs as the leader of a process group of its own, so that
# stopping it stops the helpers it started (session bus, Xwayland) too.
stop_all() {
    local group index
    # cage aborts on SIGTERM, leaving its X socket and lock in /tmp; it ends
    # cleanly when its client does.
    if [ -n "$ends_with_its_client" ]; then
        pkill -TERM -P "$ends_with_its_client" 2>/dev/null || true
        group_ends "$ends_with_its_client" || true
    fi
    for ((index = ${#groups[@]} - 1; index >= 0; index--)); do
        group=${groups[index]}
        kill -TERM -- "-$group" 2>/dev/null || true
        group_ends "$group" || true
        kill -KILL -- "-$group" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap stop_all EXIT
trap 'exit 1' HUP INT TERM

runtime=$work/runtime
mkdir -m 0700 "$runtime"
mkdir "$work/home"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
    XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$runtime
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS XDG_CURRENT_DESKTOP
socket=wayland-velmora
log=$work/desktop.log

need() {
    local program
    for program in "$@"; do
        command -v "$program" >/dev/null || skip "$program is not installed"
    done
}

# Starts a command as the leader of a new process group.
start() {
    setsid "$@" >>"$log" 2>&1 </dev/null &
    groups+=($!)
}

# A private X server for the nested desktops; sets DISPLAY. -noreset, as in
# start_xvfb: a reset drops a client that is connecting.
start_x() {
    need Xvfb import
    setsid Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp -noreset 3>"$work/display" \
        >>"$log" 2>&1 </dev/null &
    groups+=($!)
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || skip "Xvfb gave no display"
    export DISPLAY=":$(cat "$work/display")"
    screenshot=(import -window root screen.png)
}

screenshot=()
version=
case $desktop in
weston | weston-kiosk)
    need weston weston-screenshooter
    shell=desktop-shell.so
    [ "$desktop" = weston-kiosk ] && shell=kiosk-shell.so
    # Nothing on screen moves, so every picture of it shows the windows settled.
    printf '[shell]\nanimation=none\nclose-animation=none\nstartup-animation=none\nfocus-animation=none\n' \
        >"$work/weston.ini"
    # --debug lets weston-screenshooter take pictures of the screen.
    # Its version tells which of its known faults the test expects.
    version=$(weston --version | awk '{print $2}')
    start weston --backend=headless-backend.so --use-pixman --idle-time=0 --shell="$shell" \
        --socket="$socket" --debug --config="$work/weston.ini" --width=1280 --height=960
    screenshot=(weston-screenshooter)
    ;;
cage)
    need cage weston-simple-shm
    # cage refuses to run as root: root runs it as nobody, who then owns its
    # runtime folder. Anyone else runs it as themselves.
    as=()
    if [ "$(id -u)" -eq 0 ]; then
        need setpriv
        chown nobody:nogroup "$runtime"
        as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_HEADLESS_OUTPUTS=1 start "${as[@]}" \
        cage -- sh -c "ln -s \"\$XDG_RUNTIME_DIR/\$WAYLAND_DISPLAY\" \"\$XDG_RUNTIME_DIR/$socket\"; exec sleep infinity"
    ends_with_its_client=${groups[-1]}
    ;;
mutter)
    need mutter dbus-run-session weston-simple-shm
    start_x
    export XDG_CURRENT_DESKTOP=GNOME
    version=$(mutter --version | awk 'NR == 1 {print $2}')
    MUTTER_DEBUG_DUMMY_MODE_SPECS=1280x960 start dbus-run-session -- \
        mutter --wayland --nested --no-x11 --wayland-display="$socket"
    ;;
kwin)
    need kwin_wayland dbus-run-session weston-simple-shm
    start_x
    export XDG_CURRENT_DESKTOP=KDE
    # The installed program carries a file capability that containers refuse
    # to grant; a plain copy carries none.
    cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
    # kwin tells its version only on a display of its own; its package does too.
    version=$(dpkg-query -W -f='${Version}' kwin-wayland 2>/dev/null | sed 's/^[0-9]*://' || true)
    start dbus-run-session -- "$work/kwin_wayland" --x11-display "$DISPLAY" --socket "$socket" \
        --width 1280 --height 960 --no-lockscreen
    ;;
*)
    echo "desktop-session: unknown desktop $desktop" >&2
    exit 2
    ;;
esac

for _ in $(seq 200); do
    [ -S "$runtime/$socket" ] && break
    kill -0 "${groups[-1]}" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$runtime/$socket" ]; then
    tail -n 20 "$log"
    skip "it did not start"
fi

# A desktop that never lets a window draw could only fail; weston 10's kiosk
# shell on the headless backend is one. weston's simplest client tells: it
# draws a frame each time the desktop lets it. (Newer Waylands log
# "{queue} wl_callback#N.done", older ones "wl_callback@N.done".)
: >"$work/frames.log"
WAYLAND_DISPLAY=$socket WAYLAND_DEBUG=client setsid weston-simple-shm >/dev/null \
    2>>"$work/frames.log" </dev/null &
drawer=$!
groups+=("$drawer")
frames_drawn() {
    grep -cE '^\[[0-9. ]*\] +(\{[^}]*\} +)?wl_callback[@#][0-9]+\.done' "$work/frames.log" || true
}
draws_within() { # <seconds>: until it has drawn four frames
    for _ in $(seq $(($1 * 10))); do
        [ "$(frames_drawn)" -lt 4 ] || return 0
        kill -0 "$drawer" 2>/dev/null || return 1
        sleep 0.1
    done
    [ "$(frames_drawn)" -ge 4 ]
}
drawn=0
if draws_within 2; then
    drawn=1
else
    # A busy machine may only be slow to draw.
    echo "desktop-session: $desktop let a window draw $(frames_drawn) frames in 2 s; waiting 10 s more"
    ! draws_within 10 || drawn=1
fi
kill -- "-$drawer" 2>/dev/null || true
wait "$drawer" 2>/dev/null || true
[ "$drawn" -eq 1 ] || skip "it lets no window draw: weston-simple-shm drew $(frames_drawn) frames in 12 s"

# The command's temporary files go with the session, even if it aborts.
mkdir -m 0700 "$work/tmp"
status=0
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client TMPDIR=$work/tmp \
    DESKTOP=$desktop DESKTOP_VERSION=$version DESKTOP_PROTOCOL_LOG=$work/protocol.log \
    DESKTOP_SCREENSHOT="${screenshot[*]}" "$@" 2>"$work/protocol.log" || status=$?
# What the command said besides the protocol.
grep -v '^\[[0-9. ]*\] ' "$work/protocol.log" >&2 || true
if [ "$status" -ne 0 ]; then
    echo "desktop-session: the log of $desktop:" >&2
    grep -v '\]\[proto\]' "$log" | tail -n 40 >&2 || true
fi
exit "$status"
