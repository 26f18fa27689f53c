#!/usr/bin/env bash
# Builds the program and runs every test (the dev preset, in build/dev). Needs
# no display: the window's tests run on Qt's offscreen platform. Then runs the
# tests again under the sanitizers, fuzzes the number reader briefly, builds
# and checks the Debian package (scripts/check-package.sh), which leaves the
# machine's own packages as they were, and checks the program's hardening.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${build_packages[@]}" "${test_packages[@]}"
ensure_packages --no-install-recommends "${desktop_packages[@]}"
build_preset dev
ctest --preset dev
"$repo_root/scripts/sanitize.sh"
"$repo_root/scripts/fuzz.sh" 20
"$repo_root/scripts/check-package.sh"
"$repo_root/scripts/check-hardening.sh"
