#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# The test command. Installs what is missing (as root, or through sudo), then:
#   scripts/test.sh
#       builds the program and every test (the dev preset, in build/dev) and
#       runs them: the window on Qt's offscreen platform and on each desktop
#       that tests/desktop/desktop-session.sh starts, and the accessibility bus; then
#       every test again under the sanitizers, the number reader's fuzzer for
#       20 s, the Debian package (scripts/check-package.sh, which leaves the
#       machine's own packages as they were), the program's hardening, that
#       the release program has no switch to turn a mend off, Qt's static
#       checks (scripts/check-clazy.sh) and the licence of every file
#       (scripts/check-reuse.sh).
#   scripts/test.sh --repeat <runs>
#       only the tests a desktop or a busy machine could sway, that many
#       times: the desktops, the accessibility bus and, where
#       scripts/windows/build.sh has built the program, its window under Wine;
#       then how many runs of each failed.
# A check that fails does not stop the others. The run ends with a summary:
# for each check whether it passed, failed, or was skipped and why; the
# status is 1 if any failed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

runs=
if [ "${1:-}" = --repeat ]; then
    runs=${2:-}
    [[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [--repeat <runs>]" >&2; exit 2; }
fi

cd "$repo_root"
summary_begin
failures_before=$(summary_failures)
work=$(mktemp -d)
trap 'rm -rf "$work"; summary_end' EXIT
ensure_runtime_dir "$work"

# With what the fuzzer and the hardening check need, so that all that is
# missing is named, or installed, at once.
summary_check "needed packages" \
    ensure_packages "${build_packages[@]}" "${test_packages[@]}" clang devscripts || exit
# A desktop that could not be installed is skipped, saying so.
ensure_packages --no-install-recommends "${desktop_packages[@]}" ||
    echo "test: mutter and kwin could not be installed: their tests will be skipped"
summary_check "dev build" build_preset dev || exit

# Records each line of ctest-results.py, which reads ctest's JUnit files.
record_results() { # summary|tally <junit file>...
    local results check outcome why
    results=$(python3 "$repo_root/tests/ctest-results.py" "$@") ||
        { summary_record "tests" failed "ctest left no results"; return; }
    while IFS=$'\t' read -r check outcome why; do
        summary_record "$check" "$outcome" "$why"
    done <<<"$results"
}

# Runs the dev preset's tests, those with a label matching the expression if
# one is given, and writes what ctest found to the JUnit file $1. A test's
# whole output goes there, so the summary can say why it was skipped.
run_tests() { # <junit file> [label expression]
    ctest --preset dev --output-junit "$1" --test-output-size-passed 65536 \
        ${2:+--label-regex "$2"}
}

if [ -n "$runs" ]; then
    repeated='^(desktop|bus)$'
    packing=("$repo_root"/build/windows/packing/velmora-*-win64)
    windows=
    if [ -f "${packing[0]}/velmora.exe" ]; then
        windows=${packing[0]}
        ensure_packages "${windows_test_packages[@]}"
    else
        echo "test: no Windows build in build/windows/packing: its window check is not repeated" \
            "(scripts/windows/build.sh makes one)"
        summary_record "repeated Windows window" skipped "no Windows build: run scripts/windows/build.sh"
    fi
    failed_runs=0 windows_failed=0
    rm -rf "$repo_root/build/repeat"
    for run in $(seq "$runs"); do
        echo "== Run $run of $runs"
        failed=0 began=$SECONDS
        run_tests "$work/run-$run.xml" "$repeated" >"$work/run-$run.log" 2>&1 || failed=1
        grep -E '^ *[0-9]+/[0-9]+ Test' "$work/run-$run.log" || true
        if [ -n "$windows" ]; then
            # Each run's outcome is tallied below, not listed.
            if (unset VELMORA_SUMMARY
                source "$repo_root/tests/windows/lib-wine.sh"
                trap 'stop_wine; rm -rf "$work/wine"' EXIT
                start_wine "$work/wine"
                "$repo_root/tests/windows/check-window.sh" "$windows") >"$work/windows.log" 2>&1; then
                echo "Windows window: passed"
            else
                failed=1 windows_failed=$((windows_failed + 1))
                echo "Windows window: failed:"
                tail -n 5 "$work/windows.log"
            fi
        fi
        failed_runs=$((failed_runs + failed))
        echo "Run $run took $((SECONDS - began)) s"
        if [ "$failed" -eq 1 ]; then
            # What a failed run said, the tests' whole output included.
            mkdir -p "$repo_root/build/repeat"
            cp "$work/run-$run.xml" "$work/run-$run.log" "$repo_root/build/repeat/"
            [ -z "$windows" ] || cp "$work/windows.log" "$repo_root/build/repeat/windows-$run.log"
            echo "Its output is kept in build/repeat/"
        fi
    done
    record_results tally "$work"/run-*.xml
    if [ -n "$windows" ]; then
        if [ "$windows_failed" -eq 0 ]; then
            summary_record "repeated Windows window" passed "$runs of $runs runs passed"
        else
            summary_record "repeated Windows window" failed "$windows_failed of $runs runs failed"
        fi
    fi
    outcome=passed
    [ "$failed_runs" -eq 0 ] || outcome=failed
    summary_record "repeated runs" "$outcome" "$failed_runs of $runs runs failed"
    [ "$(summary_failures)" -eq "$failures_before" ]
    exit
fi

began=$SECONDS
run_tests "$work/tests.xml" || true
record_results summary "$work/tests.xml"
summary_record "the dev preset's tests" took "$(took_since "$began")"
summary_check "sanitizers" "$repo_root/scripts/sanitize.sh" || true
summary_check "fuzzer" "$repo_root/scripts/fuzz.sh" 20 || true
summary_check "package" "$repo_root/scripts/check-package.sh" || true
summary_step "licences (REUSE)" "$repo_root/scripts/check-reuse.sh" || true
summary_check "hardening" "$repo_root/scripts/check-hardening.sh" || true
summary_check "no mend switch in the release" "$repo_root/scripts/check-no-mend-switch.sh" || true
echo "== clazy"
summary_step "clazy" "$repo_root/scripts/check-clazy.sh" || true
[ "$(summary_failures)" -eq "$failures_before" ]
