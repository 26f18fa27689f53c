#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that the program people run has no switch to turn a mend off: none
# of the mends' names (window/mends/mends.cmake), nor the variable the test
# builds read, is among its strings.
#   scripts/check-no-mend-switch.sh [program]   (default: the release build's)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

program=${1:-}
if [ -z "$program" ]; then
    ensure_packages "${build_packages[@]}"
    build_preset release >/dev/null
    program=$(built_in release window/velmora)
fi
names=$(sed -n 's/^declare_mend(\([A-Za-z]*\).*/\1/p' "$repo_root/window/mends/mends.cmake")
[ -n "$names" ] || { echo "no mend declared in window/mends/mends.cmake" >&2; exit 1; }
found=$(strings -n 6 "$program" | grep -F -x -e VELMORA_MENDS_OFF $(printf -- '-e %s ' $names) |
    sort -u || true)
if [ -n "$found" ]; then
    echo "$program carries the mend switch: $(echo "$found" | tr '\n' ' ')" >&2
    exit 1
fi
echo "$program: no mend switch ($(echo "$names" | wc -l) mends declared)"
