#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that the program people run has no switch to turn a mend off, by
# asking it: started with a name no mend has in VELMORA_MENDS_OFF, a program
# with the switch stops at once ("no mend is named ..."), while the release
# program shows its window as ever. The test build's program, which has the
# switch, is asked first, so a change in how the switch answers shows here
# rather than passing unseen. On a private X server.
#   scripts/check-no-mend-switch.sh [program]
#       default: the release build's program, against the dev build's
#       velmora_mends_off; a program given is asked alone
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# A window settles within a second on an idle machine; five times that on a
# busy one, the margin of the desktop tests' deadlines (tests/desktop/settle.h).
deadline=5

program=${1:-}
switched=
if [ -z "$program" ]; then
    ensure_packages "${build_packages[@]}" xvfb xdotool
    build_preset release >/dev/null
    program=$(built_in release window/velmora)
    switched=$(built_in dev tests/bus/velmora_mends_off)
    [ -x "$switched" ] || { echo "no $switched: build the dev preset first" >&2; exit 1; }
fi

work=$(mktemp -d)
trap 'stop_xvfb "$work"' EXIT
start_xvfb "$work" 1024x768x24
ensure_runtime_dir "$work"

# Starts $1 with an unknown mend name; prints "stopped" if it ends on that
# name within the deadline, "shown" once it shows a window, else "neither".
# The program's output stays in the work folder.
answer_to_unknown_name() { # <program>
    local pid
    VELMORA_MENDS_OFF=Bogus QT_QPA_PLATFORM=xcb "$1" >"$work/program.log" 2>&1 &
    pid=$!
    for _ in $(seq $((deadline * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" 2>/dev/null || true
            grep -q "no mend is named Bogus" "$work/program.log" && echo stopped || echo neither
            return
        fi
        if xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then
            kill "$pid"
            wait "$pid" 2>/dev/null || true
            echo shown
            return
        fi
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo neither
}

if [ -n "$switched" ]; then
    said=$(answer_to_unknown_name "$switched")
    if [ "$said" != stopped ]; then
        echo "$switched, which has the switch, did not stop on an unknown mend name" \
            "($said within $deadline s):" >&2
        cat "$work/program.log" >&2
        exit 1
    fi
fi
said=$(answer_to_unknown_name "$program")
case $said in
shown) echo "$program: no mend switch (an unknown mend name changed nothing)" ;;
stopped)
    echo "$program carries the mend switch: it stopped on an unknown mend name:" >&2
    cat "$work/program.log" >&2
    exit 1
    ;;
*)
    echo "$program showed no window within $deadline s, nor stopped:" >&2
    cat "$work/program.log" >&2
    exit 1
    ;;
esac
