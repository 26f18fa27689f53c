#!/usr/bin/env bash
# Checks the program on a Debian release as a new user meets it: in a
# brand-new minimal root of that release (debootstrap --variant=minbase, from
# deb.debian.org), a fresh clone of this repository's current commit runs the
# README's test command as CI does, without a display. Not part of the test
# command: it takes a quarter of an hour or more. Needs root.
#
#   scripts/check-debian-release.sh <release> [command ...]
#       e.g. trixie or bookworm; the command runs in the clone instead of
#       scripts/test.sh, with the caller's standard input, so a local change
#       can be fed in: git diff | scripts/check-debian-release.sh trixie bash -c \
#           'apt-get update && apt-get install -y git && git apply && bash scripts/test.sh'
#   scripts/check-debian-release.sh --package <velmora.deb> <release>
#       installs that package with apt in the root instead, and starts the
#       program, on Qt's offscreen platform and then on a private X server
#
# The release's packages are kept for the next check in
# ${XDG_CACHE_HOME:-~/.cache}/velmora (a debootstrap tarball, made again when
# a week old). The root's mounts live in a mount namespace of its own and its
# processes in a PID namespace of its own: both vanish with the check, and
# the root is deleted on exit.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The whole check is one function, read before it runs: a checkout that
# changes this file meanwhile does not change the check.
main() {
    package=
    if [ "${1:-}" = --package ]; then
        package=$(realpath "${2:?--package needs a .deb file}")
        shift 2
    fi
    release=${1:?usage: $0 [--package <file.deb>] <release> [command ...]}
    shift
    [ $# -gt 0 ] || set -- env QT_QPA_PLATFORM=offscreen bash scripts/test.sh

    ensure_packages debootstrap git
    mirror=http://deb.debian.org/debian
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/velmora
    tarball=$cache/debootstrap-$release-minbase.tgz

    work=$(mktemp -d "${TMPDIR:-/var/tmp}/velmora-$release.XXXXXX")
    # The mounts went with their namespace; --one-file-system keeps rm inside the
    # root should one have stayed.
    trap 'rm -rf --one-file-system "$work"' EXIT
    root=$work/root

    if [ -z "$(find "$tarball" -mtime -7 2>/dev/null)" ]; then
        mkdir -p "$cache"
        debootstrap --variant=minbase --make-tarball="$work/packages.tgz" \
            "$release" "$work/make" "$mirror"
        mv "$work/packages.tgz" "$tarball"
    fi
    debootstrap --variant=minbase --unpack-tarball="$tarball" "$release" "$root" "$mirror"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # Packages installed in the root start no services.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod +x "$root/usr/sbin/policy-rc.d"

    if [ -n "$package" ]; then
        cp "$package" "$root/root/"
        # timeout's 124 means the program was still running: it started.
        # shellcheck disable=SC2016
        set -- bash -euxo pipefail -c '
            export DEBIAN_FRONTEND=noninteractive
            apt-get update -q
            apt-get install -y -q ./velmora_*.deb
            dpkg-query -W -f="\${Depends}\n" velmora
            dpkg-query -W -f="\${Package} \${Version}, provides: \${Provides}\n" "libqt6*"
            ! ldd /usr/bin/velmora | grep "not found"
            QT_QPA_PLATFORM=offscreen timeout 5 velmora || [ $? -eq 124 ]
            apt-get install -y -q xvfb xauth
            xvfb-run -a timeout 5 velmora || [ $? -eq 124 ]
            echo "velmora installed and started"'
        directory=/root
    else
        git clone --quiet --no-hardlinks "$repo_root" "$root/root/velmora"
        directory=/root/velmora
    fi

    # Inside the new namespaces: proc, sys, a /dev of the few devices a program
    # needs with its own terminals and shared memory, and empty /tmp and /run.
    # shellcheck disable=SC2016
    enter_root='
        root=$1 directory=$2
        shift 2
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
        exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            /bin/bash -c "cd \"\$0\" && exec \"\$@\"" "$directory" "$@"'
    start=$SECONDS
    status=0
    unshare --mount --pid --fork --kill-child -- \
        bash -euo pipefail -c "$enter_root" enter "$root" "$directory" "$@" || status=$?
    echo "On $release: exit status $status after $((SECONDS - start)) s"
    exit "$status"
}

main "$@"
