# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Brand-new minimal Debian roots (debootstrap --variant=minbase, from
# deb.debian.org), for the checks that run on another Debian release than
# the machine's. Source it after lib.sh, do not run it; needs root, and
# debootstrap (ensure_packages debootstrap).

debian_mirror=http://deb.debian.org/debian

# The packages of a release's minimal root, with the given packages and what
# they depend on, kept for the next check in
# ${XDG_CACHE_HOME:-~/.cache}/velmora (a debootstrap tarball, made again when
# a week old; its name tells one list of packages from another). Sets
# debian_tarball to it.
debian_root_tarball() { # <release> [package...]
    local release=$1 cache name make
    shift
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/velmora
    name=minbase
    [ $# -eq 0 ] || name=$name-$(printf '%s\n' "$@" | sha256sum | cut -c 1-12)
    debian_tarball=$cache/debootstrap-$release-$name.tgz
    [ -z "$(find "$debian_tarball" -mtime -7 2>/dev/null)" ] || return 0
    mkdir -p "$cache"
    make=$(mktemp -d "${TMPDIR:-/var/tmp}/velmora-$release.XXXXXX")
    debootstrap --variant=minbase ${1:+--include="$(IFS=,; echo "$*")"} \
        --make-tarball="$make/packages.tgz" "$release" "$make/root" "$debian_mirror"
    mv "$make/packages.tgz" "$debian_tarball"
    rm -rf "$make"
}

# Makes a new root in the folder given from the tarball debian_root_tarball
# made with the same release and packages; what is installed there starts no
# services.
new_debian_root() { # <root> <release> [package...]
    local root=$1 release=$2
    shift 2
    debootstrap --variant=minbase ${1:+--include="$(IFS=,; echo "$*")"} \
        --unpack-tarball="$debian_tarball" "$release" "$root" "$debian_mirror"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod +x "$root/usr/sbin/policy-rc.d"
}

# Inside new namespaces: proc, sys, a /dev of the few devices a program
# needs with its own terminals and shared memory, and empty /tmp and /run;
# then each folder or file to bind (--bind <here> <in the root>, --read-only
# <here> <in the root>); then the command, in the folder given, as root or as
# the account given.
# shellcheck disable=SC2016
debian_enter_root='
    root=$1
    shift
    # The root a mount of its own, so that a check run inside can make
    # namespaces of its own too (unshare sets the propagation of "/").
    mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount -t tmpfs -o mode=755,nosuid tmpfs "$root/dev"
    for device in null zero full random urandom tty; do
        touch "$root/dev/$device"
        mount --bind "/dev/$device" "$root/dev/$device"
    done
    mkdir "$root/dev/pts" "$root/dev/shm"
    mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
    ln -s pts/ptmx "$root/dev/ptmx"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    ln -s /proc/self/fd "$root/dev/fd"
    ln -s /proc/self/fd/0 "$root/dev/stdin"
    ln -s /proc/self/fd/1 "$root/dev/stdout"
    ln -s /proc/self/fd/2 "$root/dev/stderr"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    mount -t tmpfs -o mode=755 tmpfs "$root/run"
    while [ "$1" = --bind ] || [ "$1" = --read-only ]; do
        if [ -d "$2" ]; then mkdir -p "$root$3"; else mkdir -p "$(dirname "$root$3")"; touch "$root$3"; fi
        mount --bind "$2" "$root$3"
        [ "$1" = --bind ] || mount -o remount,bind,ro "$root$3"
        shift 3
    done
    account=$1 directory=$2
    shift 2
    as=()
    [ "$account" = root ] || as=(runuser -u "$account" --)
    exec chroot "$root" "${as[@]}" /usr/bin/env -i HOME="$(chroot "$root" sh -c "echo ~$account")" \
        LANG=C.UTF-8 TERM="${TERM:-dumb}" PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/bash -c "cd \"\$0\" && exec \"\$@\"" "$directory" "$@"'

# Runs the command in the root, its mounts in a mount namespace of its own
# and its processes in a PID namespace of its own: both vanish with it, and
# whatever it started ends with it. With --no-network, in a network
# namespace of its own too, with no network and its own abstract sockets.
in_debian_root() { # <root> [--no-network] [--bind|--read-only <here> <in the root>]... <account> <folder> <command...>
    local root=$1 network=()
    shift
    [ "$1" != --no-network ] || { network=(--net); shift; }
    unshare --mount --pid "${network[@]}" --fork --kill-child -- \
        bash -euo pipefail -c "$debian_enter_root" enter "$root" "$@"
}
