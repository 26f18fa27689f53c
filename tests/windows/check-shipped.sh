#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# The program as shipped, stripped, from the package's folder, under one Wine:
# the window, icon, scaling and screen-reader checks, then the installer's.
# Each goes into the run's summary named with the Wine it ran under ("windows:
# window (Wine 8.0)"); every check runs whatever an earlier one did, and the
# status is 1 if any failed.
#
#     check-shipped.sh <the package's folder> <installer> <version>
#
# Runs in the Wine that scripts/windows/build.sh started, or in a private one
# of its own (tests/windows/lib-wine.sh).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
source "$repo_root/tests/windows/lib-wine.sh"

packed=$(realpath "$1")
installer=$(realpath "$2")
version=$3
work=$(mktemp -d)
trap 'end_wine; rm -rf "$work"' EXIT
use_wine "$work"
under=$(wine_label)
echo "The program as shipped, under $(wine --version)"

failed=0
# The window, icon, scaling and screen-reader checks record their own outcome.
own_check() { # <name> <command...>
    summary_step "windows: $1 ($under)" "${@:2}" || failed=1
}
own_check window "$repo_root/tests/windows/check-window.sh" "$packed"
own_check icon "$repo_root/tests/windows/check-icon.sh" "$packed/velmora.exe" "$repo_root/resources/icon.ico"
own_check scaling "$repo_root/tests/windows/check-scaling.sh" "$packed"
own_check "screen reader" "$repo_root/tests/windows/check-uia.sh" "$packed"
summary_check "windows: installer ($under)" "$repo_root/tests/windows/check-installer.sh" \
    "$installer" "$version" "$packed" || failed=1
exit "$failed"
