#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs Qt's own static checks on the program's sources: builds the program
# (platform/, assessment/, window/, resources/; no test, no benchmark) with
# clazy as its compiler, at levels 0 to 2 as KDE's CI runs it, from nothing in
# build/clazy, and fails on any clazy warning in those folders. The whole build
# log stays in build/clazy/clazy.log. Skipped, saying so, where clazy (Debian's
# package clazy, which scripts/test.sh installs) is missing.
#   scripts/check-clazy.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

check=clazy
if ! command -v clazy >/dev/null; then
    echo "check-clazy: skipped: clazy is not installed (Debian package clazy)"
    summary_record "$check" skipped "clazy is not installed (Debian package clazy)"
    exit 0
fi
ensure_packages "${build_packages[@]}"

build=$repo_root/build/clazy
log=$build/clazy.log
# From nothing: a file left compiled would not be looked at again.
rm -rf "$build"
mkdir -p "$build"
export CLAZY_CHECKS=level0,level1,level2
# No optimisation and no debug information: only the analysis matters here.
if ! cmake -G Ninja -S "$repo_root" -B "$build" -DCMAKE_CXX_COMPILER=clazy -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF -DBUILD_TESTING=OFF \
    -DVELMORA_BENCH=OFF -DVELMORA_FUZZ=OFF -DVELMORA_SANITIZERS= >"$log" 2>&1 ||
    ! cmake --build "$build" --parallel "$(nproc)" >>"$log" 2>&1; then
    tail -n 30 "$log"
    echo "check-clazy: the build with clazy failed; its log is $log" >&2
    summary_record "$check" failed "the build with clazy failed"
    exit 1
fi

# A header's warning comes once for every file that includes it.
sources="^$repo_root/(platform|assessment|window|resources)/"
warnings=$(grep -E "${sources}[^:]+:[0-9]+:[0-9]+: warning: .*\[-Wclazy-[a-z0-9-]+\]$" "$log" |
    sort -u) || true
if [ -n "$warnings" ]; then
    echo "$warnings"
    count=$(wc -l <<<"$warnings")
    echo "check-clazy: $count clazy warnings in the program's sources" >&2
    summary_record "$check" failed "$count warnings in the program's sources"
    exit 1
fi
echo "check-clazy: no clazy warning in the program's sources"
summary_record "$check" passed "levels 0-2, clazy $(clazy --version | sed -n 's/^clazy version: //p')"
