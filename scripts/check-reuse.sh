#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that every file of the tree names its copyright and licence, in a
# header or in .reuse/dep5, and that every licence named has its text in
# LICENSES/: reuse lint, as REUSE lays them out. Skipped, saying
# why, where reuse is missing or the tree is no git checkout (without git,
# reuse cannot tell the sources from what the builds wrote).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

skip() {
    echo "check-reuse: skipped: $1"
    summary_record "licences (REUSE)" skipped "$1"
}

if ! command -v reuse >/dev/null; then
    skip "reuse is not installed"
elif ! git -C "$repo_root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    skip "$repo_root is no git checkout"
else
    reuse --root "$repo_root" lint
fi
