#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${build_packages[@]}"
build_tree "$repo_root/build" -DBUILD_TESTING=OFF -DVELMORA_BENCH=OFF
exec "$repo_root/build/window/velmora"
