#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# The checks of the program as shipped (tests/windows/check-shipped.sh) under
# Debian 13's Wine, against the package built here: in a brand-new Debian 13
# root (scripts/lib-debian-root.sh) with Wine and what the checks run, with
# no network, this repository and the package read-only inside. Each check
# goes into the run's summary named with that Wine ("windows: window (Wine
# 10.0)"). The root's packages are kept in ~/.cache/velmora for the next run;
# the root is deleted on exit. Needs root: without, it is skipped.
#
#     check-trixie-wine.sh <the package's folder> <installer> <version>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
source "$repo_root/scripts/lib-debian-root.sh"

release=trixie
# What the checks run inside: Wine and its X server, the X tools that drive
# and read the window, ImageMagick, Python for the layout, NSIS for the older
# installer, MinGW-w64 for the clients that ask Windows.
packages=(wine wine64 xvfb xdotool x11-utils xclip imagemagick python3 nsis
          gcc-mingw-w64-x86-64-win32 binutils-mingw-w64-x86-64)
packed=$(realpath "$1")
installer=$(realpath "$2")
version=$3
summary_begin
if [ "$(id -u)" -ne 0 ]; then
    summary_record "windows: Debian 13's Wine" skipped "a new Debian root needs root"
    summary_end
    exit 0
fi

work=$(mktemp -d "${TMPDIR:-/var/tmp}/velmora-wine-$release.XXXXXX")
# The mounts went with their namespace; --one-file-system keeps rm inside
# the root should one have stayed.
trap 'rm -rf --one-file-system "$work"; summary_end' EXIT
began=$SECONDS
ensure_packages debootstrap
debian_root_tarball "$release" "${packages[@]}"
new_debian_root "$work/root" "$release" "${packages[@]}"
echo "A new Debian 13 root with Wine in $(took_since "$began")"

binds=()
for folder in "$repo_root" "$(dirname "$(dirname "$packed")")" "$(dirname "$installer")"; do
    binds+=(--read-only "$folder" "$folder")
done
in_debian_root "$work/root" --no-network "${binds[@]}" --bind "$VELMORA_SUMMARY" /run/summary \
    root / env VELMORA_SUMMARY=/run/summary \
    bash "$repo_root/tests/windows/check-shipped.sh" "$packed" "$installer" "$version"
