#!/usr/bin/env bash
# How fast the program puts its window on screen, as ratios to the floor: one
# Qt window of the same size holding one caption. Builds the probes, starts a
# private Xvfb and session bus, and prints
#   drawn   median wall time from exec to the first frame on screen (hyperfine)
#   mapped  the same, to the window system reporting the window mapped
#   RSS     median peak resident set size (/usr/bin/time)
#   instr.  instructions executed up to the first frame (callgrind)
# It only prints: a slow or busy machine gives slower figures, never a failure.
#
# Knobs (environment): ROUNDS and RUNS_PER_ROUND for hyperfine (default 30 x 2
# runs of each probe), RSS_RUNS (default 15), FIRST_DISPLAY (default 60).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"

ensure_packages "${build_packages[@]}" xvfb dbus hyperfine valgrind time python3
build_tree "$repo_root/build" -DVELMORA_BENCH=ON >/dev/null

probe="$repo_root/build/bench/startup_probe"
floor="$repo_root/build/bench/floor_probe"
rounds=${ROUNDS:-30}
runs_per_round=${RUNS_PER_ROUND:-2}
rss_runs=${RSS_RUNS:-15}

work="$(mktemp -d)"
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# Starts Xvfb on the first display number with no server on it, from
# FIRST_DISPLAY upwards, and sets display.
start_xvfb() {
    for display in $(seq "${FIRST_DISPLAY:-60}" 199); do
        [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ] && continue
        Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do
            [ -e "/tmp/.X11-unix/X$display" ] && return 0
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    done
    echo "startup: no free display for Xvfb" >&2
    return 1
}
start_xvfb

# How busy other work keeps the processors, over one second before measuring:
# wall times taken on a busy machine are long and noisy, instructions are not.
cpu_ticks() { awk '/^cpu /{print $2 + $3 + $4 + $7 + $8, $5 + $6}' /proc/stat; }
read -r busy_before idle_before < <(cpu_ticks)
sleep 1
read -r busy_after idle_after < <(cpu_ticks)
busy_percent=$(( 100 * (busy_after - busy_before)
                 / (busy_after - busy_before + idle_after - idle_before + 1) ))

# Both probes see the same small environment: no settings of the caller's
# (scale factors, themes, input methods) reach them.
mkdir -m 700 "$work/runtime"
clean_env=(env -i HOME="${HOME:-$work}" PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY=":$display"
            QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime")

# The measurements run inside one private session bus, as on a desktop;
# without one, D-Bus would start a bus of its own and leave it running.
# Its daemon's complaints are shown only if the measuring fails.
"${clean_env[@]}" dbus-run-session -- bash -s "$probe" "$floor" "$work" "$rounds" \
    "$runs_per_round" "$rss_runs" 2>"$work/stderr.log" <<'MEASURE' || { cat "$work/stderr.log" >&2; exit 1; }
set -euo pipefail
probe=$1 floor=$2 work=$3 rounds=$4 runs_per_round=$5 rss_runs=$6

# Wall time: hyperfine over short blocks of runs, the order of the two probes
# swapped every round so that a change of load falls on both alike.
for round in $(seq "$rounds"); do
    pair=("$probe" "$floor")
    [ $((round % 2)) -eq 0 ] && pair=("$floor" "$probe")
    hyperfine -N --style none --warmup 1 --runs "$runs_per_round" \
        --export-json "$work/wall.$round.json" "${pair[@]}" >/dev/null
done

# Peak RSS, and each probe's own clock from main() to mapped and to drawn.
for _ in $(seq "$rss_runs"); do
    for which in probe floor; do
        program=$probe
        [ "$which" = floor ] && program=$floor
        /usr/bin/time -f %M -a -o "$work/rss.$which" "$program" >>"$work/clock.$which"
    done
done

# Instructions: deterministic, so one run each.
for which in probe floor; do
    program=$probe
    [ "$which" = floor ] && program=$floor
    valgrind -q --tool=callgrind --callgrind-out-file="$work/callgrind.$which" \
        "$program" >/dev/null
done
MEASURE

python3 - "$work" "$probe" "$floor" "$busy_percent" <<'REPORT'
import glob, json, os, statistics, sys

work, probe, floor = sys.argv[1:4]
busy_percent = int(sys.argv[4])

wall = {probe: [], floor: []}
# Processor time, mean per block of runs: unlike wall time, it does not grow
# while other work holds the processors.
cpu = {probe: [], floor: []}
for name in glob.glob(os.path.join(work, "wall.*.json")):
    for result in json.load(open(name))["results"]:
        wall[result["command"]] += [t * 1000 for t in result["times"]]
        cpu[result["command"]].append((result["user"] + result["system"]) * 1000)

def clock(which):
    rows = [line.split() for line in open(os.path.join(work, "clock." + which))]
    return ([float(r[1]) for r in rows], [float(r[3]) for r in rows])

def rss(which):
    return [int(line) / 1024 for line in open(os.path.join(work, "rss." + which))]

def instructions(which):
    for line in open(os.path.join(work, "callgrind." + which)):
        if line.startswith("summary:") or line.startswith("totals:"):
            return int(line.split()[1]) / 1e6

figures = {}
for which, program in (("probe", probe), ("floor", floor)):
    mapped_in, drawn_in = clock(which)
    drawn = statistics.median(wall[program])
    # The wall clock ends at exit, just after the frame is drawn; the mapped
    # time is that less the probe's own time from mapped to drawn.
    gap = statistics.median(d - m for m, d in zip(mapped_in, drawn_in))
    figures[which] = {
        "fastest": min(wall[program]),
        "cpu": statistics.mean(cpu[program]),
        "drawn": drawn,
        "mapped": drawn - gap,
        "rss": statistics.median(rss(which)),
        "instr": instructions(which),
        "main_drawn": statistics.median(drawn_in),
    }

rows = (("drawn", "wall time to first frame (ms)", 1.15),
        ("mapped", "wall time to mapped (ms)", 1.15),
        ("rss", "peak RSS (MiB)", 1.10),
        ("instr", "instructions to first frame (M)", 1.20))
runs = len(wall[probe])
print(f"Start-up, {runs} runs of each probe for wall time, medians; "
      f"processors {busy_percent}% busy with other work before the run")
print(f"{'':34}{'velmora':>9}{'floor':>9}{'ratio':>8}{'target':>8}")
for key, label, target in rows:
    p, f = figures["probe"][key], figures["floor"][key]
    print(f"{label:34}{p:9.1f}{f:9.1f}{p / f:8.2f}{target:8.2f}")
for key, label in (("main_drawn", "(main() to first frame, ms)"),
                   ("fastest", "(fastest run to first frame, ms)"),
                   ("cpu", "(processor time, user + system, ms)")):
    p, f = figures["probe"][key], figures["floor"][key]
    print(f"{label:34}{p:9.1f}{f:9.1f}{p / f:8.2f}")
if busy_percent > 20:
    print("Other work kept the machine busy: wall times are long and noisy, "
          "instructions are not.")
REPORT
