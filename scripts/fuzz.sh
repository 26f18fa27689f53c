#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the number reader's fuzzer with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (the fuzz preset, in build/fuzz) and runs it for a
# bounded time:
#   scripts/fuzz.sh [seconds]     (default 60)
# Inputs it finds go to build/fuzz/corpus/; one that breaks a property is
# saved in build/fuzz/ as crash-*, to replay by passing that file to
# build/fuzz/fuzz/parsenumber_fuzzer.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

seconds=${1:-60}
build="$repo_root/build/fuzz"
log="$build/fuzz.log"

ensure_packages "${build_packages[@]}" clang
# libFuzzer comes with the runtime of the release's own clang: 14 on Debian
# 12, 19 on Debian 13.
ensure_packages "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
# A debug build (see the preset), so that the reader's own assertions are
# checked too.
build_preset fuzz

mkdir -p "$build/corpus"
if ! "$build/fuzz/parsenumber_fuzzer" "$build/corpus" "$repo_root/fuzz/corpus" \
    -dict="$repo_root/fuzz/parsenumber.dict" -max_len=4096 -max_total_time="$seconds" \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$build/" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "The fuzzer broke a property of the number reader; its whole log: $log" >&2
    exit 1
fi
grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log"
