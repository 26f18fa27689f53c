# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the scripts of this folder; source it, do not run it.

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Every date a build writes (resources, archives, headers of Windows programs,
# signatures) is the commit's time, so every build of a commit is the same
# bytes; one given by the caller stands. Only the log is read, so a clone of
# another account's is read too.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -c safe.directory="$repo_root" -C "$repo_root" log -1 --format=%ct \
        2>/dev/null) || unset SOURCE_DATE_EPOCH
fi
[ -z "${SOURCE_DATE_EPOCH:-}" ] || export SOURCE_DATE_EPOCH

# What building and running the program needs on Debian 12; qt6-wayland lets
# it run as a native client of a Wayland session.
build_packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libfontconfig-dev
                qt6-translations-l10n fonts-liberation qt6-wayland)

# What the tests need beyond that: the validators of the desktop entry and
# the AppStream metainfo, what builds and checks the Debian package, the
# compositors the desktop test runs the window on (tests/desktop/desktop-session.sh),
# with qt6-wayland and what takes pictures of a nested desktop, the X
# server, buses and client that tst_atspi reads the window through, Qt's
# private headers, in which tst_applicationfont finds the interface of a
# desktop theme of its own, clazy, Qt's static checks (scripts/check-clazy.sh),
# and reuse, which checks that every file names its licence.
test_packages=(desktop-file-utils appstream dpkg-dev file lintian weston cage qt6-wayland
               xvfb xdotool imagemagick dbus at-spi2-core python3-pyatspi
               qt6-base-private-dev clazy reuse)

# GNOME's and KDE's compositors, which the desktop test runs the window on
# too; installed without what they recommend, which would be whole desktops.
desktop_packages=(mutter kwin-wayland)

# What cross-building for Windows needs: MinGW-w64 with posix threads and its
# resource compiler, the host's Qt tools, Debian's Qt source and what builds
# Qt from it, and Python, which records what went into Qt's DLLs and writes
# the notices from that.
windows_build_packages=(cmake ninja-build g++-mingw-w64-x86-64-posix mingw-w64-tools
                        binutils-mingw-w64-x86-64 qt6-base-dev qt6-base-dev-tools
                        qt6-translations-l10n fonts-liberation xz-utils dpkg-dev python3)

# What packages and checks the Windows program: the installer maker, the
# signing tool, Wine and a private X server with its tools, xclip to read what
# the program copies, ImageMagick to compare screenshots.
windows_test_packages=(nsis zip unzip osslsigncode wine wine64 xvfb xdotool x11-utils xclip
                       imagemagick)

# Whether the Windows build signs: with a certificate (VELMORA_SIGN_PKCS12) or
# with the signatures of a release (VELMORA_SIGN_ATTACH); scripts/windows/sign.sh.
windows_signing() {
    [ -n "${VELMORA_SIGN_PKCS12:-}${VELMORA_SIGN_ATTACH:-}" ]
}

# Installs those of the given Debian packages that are missing; as root, or
# through sudo. Lists are refreshed only when an install fails without them.
# A first argument --no-install-recommends leaves out what they recommend.
ensure_packages() {
    local missing=() package options=()
    if [ "${1:-}" = --no-install-recommends ]; then
        options=("$1")
        shift
    fi
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || {
            echo "Missing: ${missing[*]}. Install them as root, or install sudo." >&2
            return 1
        }
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    # --no-remove: rather fail than take away a package the person installed,
    # perhaps to settle a conflict. sudo keeps no variable of the caller's.
    local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
    local install=(install -y -q --no-remove "${options[@]}" "${missing[@]}")
    "${apt[@]}" "${install[@]}" || { "${apt[@]}" update -q && "${apt[@]}" "${install[@]}"; }
}

# Configures and builds the named CMake preset (CMakePresets.json) in its own
# folder, build/<preset>; every preset sets all of its options, so whatever
# configured that folder before, the build is the one asked for. A folder
# made with another generator than the presets' starts afresh.
build_preset() {
    configure_preset "$1"
    cmake --build --preset "$1"
}

configure_preset() { # <preset> [cmake options...]
    local cache="$repo_root/build/$1/CMakeCache.txt" fresh=()
    if [ -f "$cache" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
        fresh=(--fresh)
    fi
    cmake --preset "$@" "${fresh[@]}"
}

# Where a preset's build puts a target; e.g. built_in release window/velmora.
built_in() {
    echo "$repo_root/build/$1/$2"
}

# Gives the tests a runtime folder of their own under the folder $1 when the
# session has none (a login over ssh, su, CI): Qt would make and leave
# /tmp/runtime-$USER. Without one, GCC 12's LeakSanitizer (Debian 12) also
# stops, "Tracer caught signal 11", reading a thread's dynamic TLS at the end
# of tst_highdpi at scale 2 and of tst_desktop offscreen, each time, under an
# ordinary account.
ensure_runtime_dir() { # <folder>
    [ -z "${XDG_RUNTIME_DIR:-}" ] || return 0
    mkdir -m 700 "$1/runtime"
    export XDG_RUNTIME_DIR=$1/runtime
}

# Starts a private X server (Xvfb) of the given screen size, WxHxDepth, on the
# given display, or on a free one when that is empty; its log goes to the
# folder $1. Exports DISPLAY once that server, and no other one that may hold
# the display already, is ready, and sets xvfb_pid for stop_xvfb. Needs xvfb.
start_xvfb() {
    local work=$1 size=$2 display=${3:-}
    : >"$work/display"
    # Xvfb writes its display number to -displayfd once it takes connections.
    # Without -noreset it resets whenever its last client leaves, and drops a
    # client that is connecting just then: a program and a test that start
    # together then fail now and again.
    Xvfb ${display:+"$display"} -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset \
        3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$work/display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "start_xvfb: Xvfb did not start${display:+ on $display}:" >&2
        cat "$work/xvfb.log" >&2
        return 1
    fi
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
}

# Stops the X server of start_xvfb, if there is one, and removes the folder $1.
# Made for an EXIT trap: it always goes to the end.
stop_xvfb() {
    if [ -n "${xvfb_pid:-}" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$1"
}

# Stops every process that carries the private runtime folder $1 in its
# environment, by its id: all that a private session started, the buses and
# what they started included, and nothing else.
stop_processes_of() {
    local pids=() environ
    for environ in /proc/[0-9]*/environ; do
        { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "XDG_RUNTIME_DIR=$1" \
            && pids+=("$(basename "$(dirname "$environ")")")
    done
    [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null || true
}

# The first visible window whose title matches, within the given seconds.
# xdotool ends with an X error when a window goes while it looks, so a failed
# look is only tried again.
find_window() { # <title pattern> <seconds>
    local found
    for _ in $(seq $(($2 * 5 + 1))); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        [ -z "$found" ] || { echo "$found"; return 0; }
        sleep 0.2
    done
    return 1
}

# The run's summary. The script that begins a run calls summary_begin, each
# check records how it ended with summary_record, and the first script's
# summary_end prints them all as the run ends; scripts run inside it add to
# the same list. A check run on its own records nothing.
summary_begin() {
    [ -z "${VELMORA_SUMMARY:-}" ] || return 0
    VELMORA_SUMMARY=$(mktemp)
    export VELMORA_SUMMARY
    summary_owner=$$
}

summary_record() { # <check> <passed|failed|skipped> [why]
    [ -n "${VELMORA_SUMMARY:-}" ] || return 0
    printf '%s\t%s\t%s\n' "$1" "$2" "${3:-}" >>"$VELMORA_SUMMARY"
}

# How many checks of the run have been recorded so far, and how many failed.
summary_records() {
    [ -n "${VELMORA_SUMMARY:-}" ] || { echo 0; return; }
    wc -l <"$VELMORA_SUMMARY"
}
summary_failures() {
    [ -n "${VELMORA_SUMMARY:-}" ] || { echo 0; return; }
    awk -F '\t' '$2 == "failed"' "$VELMORA_SUMMARY" | wc -l
}

# How long since the given value of SECONDS, in words.
took_since() { # <SECONDS at the start>
    local seconds=$((SECONDS - $1))
    if [ "$seconds" -ge 60 ]; then
        echo "$((seconds / 60)) min $((seconds % 60)) s"
    else
        echo "$seconds s"
    fi
}

# Runs a check, a command, and records whether it passed or failed, and how
# long it took; returns the command's status.
summary_check() { # <check> <command> [arguments...]
    local check=$1 status=0 began=$SECONDS
    shift
    echo "== $check"
    "$@" || status=$?
    if [ "$status" -eq 0 ]; then
        summary_record "$check" passed "in $(took_since "$began")"
    else
        summary_record "$check" failed "exit status $status, after $(took_since "$began")"
    fi
    return "$status"
}

# Runs a script that records its own checks. Should it record none, how it
# ended is recorded under the step's name; should it fail without having
# recorded a failure, that is; else how long it took. Returns the script's status.
summary_step() { # <step> <command> [arguments...]
    local step=$1 status=0 records failures began=$SECONDS
    shift
    records=$(summary_records) failures=$(summary_failures)
    "$@" || status=$?
    if [ "$(summary_records)" -eq "$records" ] && [ "$status" -eq 0 ]; then
        summary_record "$step" passed "in $(took_since "$began")"
    elif [ "$status" -ne 0 ] && [ "$(summary_failures)" -eq "$failures" ]; then
        summary_record "$step" failed "exit status $status, after the checks above"
    else
        summary_record "$step" took "$(took_since "$began")"
    fi
    return "$status"
}

# Made for an EXIT trap: prints the summary, if this script began the run.
summary_end() {
    [ "${summary_owner:-}" = $$ ] || return 0
    echo
    echo "Summary of the run:"
    awk -F '\t' '{ printf "  %-46s %-8s %s\n", $1, $2, $3 }' "$VELMORA_SUMMARY"
    local failures
    failures=$(summary_failures)
    [ "$failures" -eq 0 ] || echo "$failures failed."
    rm -f "$VELMORA_SUMMARY"
}
