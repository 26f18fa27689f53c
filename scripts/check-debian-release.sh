#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the program on a Debian release as a new user meets it: in a
# brand-new minimal root of that release (debootstrap --variant=minbase, from
# deb.debian.org), a fresh clone of this repository's current commit runs the
# README's two commands as CI does, without a display: scripts/run.sh, until
# the program it builds has started and keeps running, then scripts/test.sh.
# They run as root in one new root, and then, in another, from an ordinary
# account that may use sudo, as a person does on their own machine. Not part
# of the test command: each takes a quarter of an hour or more. Needs root.
#
#   scripts/check-debian-release.sh [--as root|user] <release> [command ...]
#       e.g. trixie or bookworm; --as makes only the one run. The command
#       runs in the clone instead of the README's two, with the caller's
#       standard input, so a local change can be fed in:
#           git diff | scripts/check-debian-release.sh --as root trixie bash -c \
#               'apt-get update && apt-get install -y git && git apply && bash scripts/test.sh'
#   scripts/check-debian-release.sh --package <velmora.deb> <release>
#       installs that package with apt in the root instead, as root, and starts
#       the program, on Qt's offscreen platform and then on a private X server
#
# The release's packages are kept for the next check in
# ${XDG_CACHE_HOME:-~/.cache}/velmora (a debootstrap tarball, made again when
# a week old). The root's mounts live in a mount namespace of its own and its
# processes in a PID namespace of its own: both vanish with the check, and
# the root is deleted on exit.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$repo_root/scripts/lib-debian-root.sh"

# The README's two commands. run.sh ends by becoming the program, which runs
# until it is closed: it has started once run.sh has become it and it is
# still running five seconds later. Its log goes beside the clone: inside,
# the licence check would take it for a file of ours that names no licence.
# shellcheck disable=SC2016
readme_commands='
    export QT_QPA_PLATFORM=offscreen
    bash scripts/run.sh >../run.log 2>&1 &
    run=$!
    program=$PWD/build/release/window/velmora
    until [ "$(readlink "/proc/$run/exe" 2>/dev/null)" = "$program" ]; do
        kill -0 "$run" 2>/dev/null || { cat ../run.log; echo "scripts/run.sh ended: it did not start the program"; exit 1; }
        sleep 1
    done
    for _ in 1 2 3 4 5; do
        sleep 1
        kill -0 "$run" 2>/dev/null || { cat ../run.log; echo "the program ended by itself at start"; exit 1; }
    done
    kill "$run"
    echo "scripts/run.sh built and started the program"
    bash scripts/test.sh'

# A person with sudo rights, as the first account of a fresh installation has;
# run inside the brand-new root, whose /etc it alone changes.
# shellcheck disable=SC2016
add_person='
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q sudo
    # sudo looks its machine up by name.
    printf "127.0.1.1\t%s\n" "$(cat /proc/sys/kernel/hostname)" >>/etc/hosts
    useradd --create-home --shell /bin/bash person
    echo "person ALL=(ALL) NOPASSWD: ALL" >/etc/sudoers.d/person
    chmod 0440 /etc/sudoers.d/person'

# The whole check is one function, read before it runs: a checkout that
# changes this file meanwhile does not change the check.
main() {
    package="" accounts=(root user)
    while [ $# -gt 0 ]; do
        case $1 in
        --package)
            package=$(realpath "${2:?--package needs a .deb file}")
            accounts=(root)
            ;;
        --as)
            [[ ${2:-} =~ ^(root|user)$ ]] || { echo "--as takes root or user" >&2; exit 2; }
            accounts=("$2")
            ;;
        *) break ;;
        esac
        shift 2
    done
    release=${1:?usage: $0 [--as root|user | --package <file.deb>] <release> [command ...]}
    shift

    ensure_packages debootstrap git
    debian_root_tarball "$release"

    # The mounts went with their namespace; --one-file-system keeps rm inside
    # a root should one have stayed.
    trap 'rm -rf --one-file-system "${works[@]}"' EXIT
    local account status results=() failed=0
    for account in "${accounts[@]}"; do
        status=0
        check_in_new_root "$account" "$@" || status=$?
        results+=("On $release as $account: exit status $status after $((SECONDS - start)) s")
        [ "$status" -eq 0 ] || failed=1
    done
    printf '%s\n' "${results[@]}"
    exit "$failed"
}

works=()

# Runs the check in a root of its own, deleted afterwards; sets start.
check_in_new_root() { # <root|user> [command ...]
    local account=$1 work directory person=root status=0
    shift
    work=$(mktemp -d "${TMPDIR:-/var/tmp}/velmora-$release.XXXXXX")
    works+=("$work")
    root=$work/root
    new_debian_root "$root" "$release"
    start=$SECONDS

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
        [ $# -gt 0 ] || set -- bash -euo pipefail -c "$readme_commands"
        if [ "$account" = user ]; then
            in_root root / bash -euo pipefail -c "$add_person" </dev/null
            person=person
        fi
        directory=$(chroot "$root" sh -c "echo ~$person")/velmora
        git clone --quiet --no-hardlinks "$repo_root" "$root$directory"
        in_root root / chown -R "$person:" "$directory" </dev/null
    fi
    in_root "$person" "$directory" "$@" || status=$?
    rm -rf --one-file-system "$work"
    return "$status"
}

in_root() { # <account> <folder> <command> [arguments...]
    in_debian_root "$root" "$@"
}

main "$@"
