#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that the program is hardened: position independent, full RELRO,
# stack protector and fortified libc calls. Debian 12's C start-up files carry
# no control-flow-protection marking, so no program linked with them passes
# that check; it is left out.
#   scripts/check-hardening.sh [program]   (default: the release build's)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages devscripts
program=${1:-}
if [ -z "$program" ]; then
    ensure_packages "${build_packages[@]}"
    build_preset release >/dev/null
    program=$(built_in release window/velmora)
fi
# Debian 13's hardening-check also looks for branch protection, which only
# ARM processors have.
skipped=(--nocfprotection)
usage=$(hardening-check --help 2>&1 || true)
if [[ $usage == *--nobranchprotection* ]]; then
    skipped+=(--nobranchprotection)
fi
hardening-check "${skipped[@]}" "$program"
