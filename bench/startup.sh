#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# How fast the program puts its window on screen, as ratios to two floors:
#   floor  one Qt window of the same size holding one caption;
#   texts  the same window holding the program's eleven texts in its fonts and
#          places, as plain captions: no pictures, fields, list or button.
# The first says what the program costs beyond any window with words; the
# second, what its widgets and pictures cost beyond the words it must show.
# Builds the probes (the bench preset, in build/bench), starts a private Xvfb
# and session bus, and prints
#   drawn   median wall time from exec to the first frame on screen (hyperfine)
#   mapped  the same, to the window system reporting the window mapped
#   RSS     median peak resident set size (/usr/bin/time)
#   instr.  instructions executed up to the first frame (callgrind)
# It only prints: a slow or busy machine gives slower figures, never a failure.
#
# Knobs (environment): FONTS, the fonts the probes see (bench/fontset.sh:
# desktop, the default, or bare), ROUNDS and RUNS_PER_ROUND for hyperfine
# (default 30 x 2 runs of each probe), RSS_RUNS (default 15).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"
source "$repo_root/bench/fontset.sh"

ensure_packages "${build_packages[@]}" xvfb dbus hyperfine valgrind time python3 fontconfig
build_preset bench >/dev/null

probe=$(built_in bench bench/startup_probe)
floor=$(built_in bench bench/floor_probe)
texts=$(built_in bench bench/texts_probe)
rounds=${ROUNDS:-30}
runs_per_round=${RUNS_PER_ROUND:-2}
rss_runs=${RSS_RUNS:-15}

work="$(mktemp -d)"
xvfb_pid=
trap 'stop_xvfb "$work"' EXIT

start_xvfb "$work" 1280x1024x24
font_set=${FONTS:-desktop}
use_font_set "$font_set" "$work"

# How busy other work keeps the processors, over one second before measuring:
# wall times taken on a busy machine are long and noisy, instructions are not.
cpu_ticks() { awk '/^cpu /{print $2 + $3 + $4 + $7 + $8, $5 + $6}' /proc/stat; }
read -r busy_before idle_before < <(cpu_ticks)
sleep 1
read -r busy_after idle_after < <(cpu_ticks)
busy_percent=$(( 100 * (busy_after - busy_before)
                 / (busy_after - busy_before + idle_after - idle_before + 1) ))

# The probes see the same small environment, with a home and runtime folder
# of their own: no settings of the caller's (scale factors, themes, input
# methods, Qt's or fontconfig's files in the home) reach them, but for the
# two that leave a start-up measure out (bench/README.md).
mkdir -m 700 "$work/runtime" "$work/home"
clean_env=(env -i HOME="$work/home" PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY="$DISPLAY"
            QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
            FONTCONFIG_FILE="$font_config")
for left_out in VELMORA_MENDS_OFF VELMORA_PROBE_NO_READAHEAD; do
    [ -z "${!left_out:-}" ] || clean_env+=("$left_out=${!left_out}")
done

# The measurements run inside one private session bus, as on a desktop;
# without one, D-Bus would start a bus of its own and leave it running.
# Its daemon's complaints are shown only if the measuring fails.
"${clean_env[@]}" dbus-run-session -- bash -s "$work" "$rounds" "$runs_per_round" "$rss_runs" \
    "$probe" "$floor" "$texts" 2>"$work/stderr.log" <<'MEASURE' || { cat "$work/stderr.log" >&2; exit 1; }
set -euo pipefail
work=$1 rounds=$2 runs_per_round=$3 rss_runs=$4
shift 4
programs=("$@")
names=(probe floor texts)

# Wall time: hyperfine over short blocks of runs, the order of the probes
# turned every round so that a change of load falls on all alike.
for round in $(seq "$rounds"); do
    turn=$((round % ${#programs[@]}))
    order=("${programs[@]:turn}" "${programs[@]:0:turn}")
    hyperfine -N --style none --warmup 1 --runs "$runs_per_round" \
        --export-json "$work/wall.$round.json" "${order[@]}" >/dev/null
done

# Peak RSS, and each probe's own clock from main() to mapped and to drawn.
for _ in $(seq "$rss_runs"); do
    for i in "${!programs[@]}"; do
        /usr/bin/time -f %M -a -o "$work/rss.${names[i]}" "${programs[i]}" \
            >>"$work/clock.${names[i]}"
    done
done

# Instructions: deterministic, so one run each.
for i in "${!programs[@]}"; do
    valgrind -q --tool=callgrind --callgrind-out-file="$work/callgrind.${names[i]}" \
        "${programs[i]}" >/dev/null
done
MEASURE

echo "Font set: $font_set, $font_count fonts"
python3 - "$work" "$busy_percent" "$probe" "$floor" "$texts" <<'REPORT'
import glob, json, os, statistics, sys

work = sys.argv[1]
busy_percent = int(sys.argv[2])
programs = dict(zip(("probe", "floor", "texts"), sys.argv[3:6]))

wall = {program: [] for program in programs.values()}
# Processor time, mean per block of runs: unlike wall time, it does not grow
# while other work holds the processors.
cpu = {program: [] for program in programs.values()}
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
for which, program in programs.items():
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
hints = (("main_drawn", "(main() to first frame, ms)"),
         ("fastest", "(fastest run to first frame, ms)"),
         ("cpu", "(processor time, user + system, ms)"))
runs = len(wall[programs["probe"]])
print(f"Start-up, {runs} runs of each probe for wall time, medians; "
      f"processors {busy_percent}% busy with other work before the run")
print(f"{'':38}{'velmora':>9}{'floor':>9}{'texts':>9}"
      f"{'/floor':>8}{'target':>8}{'/texts':>8}")
for key, label, *target in rows + hints:
    p, f, t = (figures[which][key] for which in ("probe", "floor", "texts"))
    goal = f"{target[0]:8.2f}" if target else " " * 8
    print(f"{label:38}{p:9.1f}{f:9.1f}{t:9.1f}{p / f:8.2f}{goal}{p / t:8.2f}")
if busy_percent > 20:
    print("Other work kept the machine busy: wall times are long and noisy, "
          "instructions are not.")
REPORT
