# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the Windows scripts; source it after lib.sh, do not run it.

# Starts Wine in a fresh private prefix under the folder $1, with its own
# home, runtime folder and private X server (see start_xvfb), so nothing of
# the user's (their ~/.wine, menus, desktop or session bus) is read or
# touched. Call stop_wine, from a trap, to end it all.
start_wine() {
    local work=$1
    mkdir -p "$work/home" "$work/runtime"
    chmod 700 "$work/runtime"
    export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
    export XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
    export XDG_CACHE_HOME="$work/home/.cache" DBUS_SESSION_BUS_ADDRESS=disabled:
    export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
    # No menu entries in the user's desktop, no offer to fetch Mono or Gecko.
    export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
    start_xvfb "$work" 1280x1024x24
    wine_xvfb_pid=$xvfb_pid
    wineboot --init >"$work/wineboot.log" 2>&1
    wineserver --wait
}

stop_wine() {
    if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
        wineserver --kill 2>/dev/null || true
        wineserver --wait 2>/dev/null || true
        forget_wine_servers
    fi
    if [ -n "${wine_xvfb_pid:-}" ]; then
        kill "$wine_xvfb_pid" 2>/dev/null || true
        wait "$wine_xvfb_pid" 2>/dev/null || true
    fi
}

# A check's Wine: the one scripts/windows/build.sh started, or, where none
# is, a private one under the folder $1 (start_wine). end_wine, from the
# check's trap, stops what the check started: all of its own Wine, or only
# the servers in the other.
use_wine() {
    own_wine=
    [ -z "${WINEPREFIX:-}" ] || return 0
    own_wine=1
    start_wine "$1"
}

end_wine() {
    if [ -n "${own_wine:-}" ]; then stop_wine; else wineserver --kill 2>/dev/null || true; fi
}

# Wine 8's server keeps its lock in a new wine-XXXXXX folder, in /tmp and in
# $TMPDIR, under server-<device>-<inode of the prefix> (hexadecimal), and
# leaves it there when it ends: one per server started. Take this prefix's
# away once its last server has ended.
forget_wine_servers() {
    local name dir
    name=$(stat -c '%d %i' "$WINEPREFIX" | awk '{ printf "server-%x-%x", $1, $2 }')
    for dir in /tmp/wine-*/"$name" "${TMPDIR:-/tmp}"/wine-*/"$name"; do
        [ -O "$dir" ] || continue
        rm -rf "$dir"
        rmdir "$(dirname "$dir")" 2>/dev/null || true
    done
}

# The Windows path of a file or folder here, as Wine sees it.
windows_path_of() {
    winepath --windows "$1" 2>/dev/null
}

# Which Wine runs the checks, as their records name it: "Wine 10.0".
wine_label() {
    wine --version | sed -n 's/^wine-\([0-9.]*\).*/Wine \1/p'
}

# A check's record in the run's summary, naming the Wine it ran under.
record_under_wine() { # <check> <passed|failed|skipped> [why]
    summary_record "windows: $1 (${wine_label_cached:=$(wine_label)})" "${@:2}"
}
