#!/usr/bin/env bash
# Builds the program and runs every test. Needs no display: the window's tests
# run on Qt's offscreen platform.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${build_packages[@]}"
build_tree "$repo_root/build"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$repo_root/build" --output-on-failure
"$repo_root/scripts/check-hardening.sh"
"$repo_root/scripts/sanitize.sh"
"$repo_root/scripts/fuzz.sh" 20
