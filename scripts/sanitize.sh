#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the program and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer (the asan preset, in build/asan) and runs the
# tests there; any report fails them.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${build_packages[@]}" "${test_packages[@]}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ensure_runtime_dir "$work"
build_preset asan
ctest --preset asan
