#!/usr/bin/env bash
# Builds the program and runs every test. Needs no display: the window's tests
# run on Qt's offscreen platform. Then checks the executable's hardening, runs
# the tests again under the sanitizers, fuzzes the number reader briefly, and
# ends by building the Debian package, installing it, trying it and removing it
# again (scripts/check-package.sh).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${build_packages[@]}" "${test_packages[@]}"
build_tree "$repo_root/build" -DBUILD_TESTING=ON -DVELMORA_BENCH=ON
QT_QPA_PLATFORM=offscreen ctest --test-dir "$repo_root/build" --output-on-failure
"$repo_root/scripts/check-hardening.sh"
"$repo_root/scripts/sanitize.sh"
"$repo_root/scripts/fuzz.sh" 20
"$repo_root/scripts/check-package.sh" "$repo_root/build"
