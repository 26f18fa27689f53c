#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a monkey session of the real window (offscreen) under valgrind's
# memcheck and fails on any memory error or leak. tests/window/valgrind.supp holds
# the toolkit's own one-time allocations, each with the reason it is kept.
#   scripts/valgrind.sh [events]     (default 3000)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

events=${1:-3000}

ensure_packages "${build_packages[@]}" valgrind
build_preset dev
QT_QPA_PLATFORM=offscreen VELMORA_MONKEY_EVENTS="$events" \
    valgrind --tool=memcheck --error-exitcode=1 --leak-check=full \
    --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible \
    --suppressions="$repo_root/tests/window/valgrind.supp" --gen-suppressions=all --num-callers=40 \
    "$(built_in dev tests/window/tst_monkey)"
