#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the commit checked out here twice, each from a clone of its own at
# another path, the second at least a minute after the first, under another
# umask, time zone and locale, and compares what a release is made of byte
# for byte: the .deb, the Windows zip, the unsigned installer, the symbols
# zip, the sources archive (where the build makes one) and the checksums.
# Any difference fails, naming the files inside that differ (and diffoscope's
# report, where it is installed). Neither build is given SOURCE_DATE_EPOCH:
# each takes the commit's time itself (scripts/lib.sh).
#
# Then, given a certificate (VELMORA_SIGN_PKCS12 and the rest, as for
# scripts/windows/sign.sh), the first build is packed again, signed, and the
# second packed again with those signatures attached: the signed release,
# byte for byte. Qt for Windows is the one in the cache (scripts/windows/qt.sh).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages git locales "${build_packages[@]}" dpkg-dev file

commit=$(git -C "$repo_root" rev-parse HEAD)
work=$(mktemp -d)
trap 'summary_end; rm -rf "$work"' EXIT
summary_begin
began=$SECONDS

# The second build's locale, made here for it alone: the machine may lack it.
mkdir "$work/locales"
localedef -i it_IT -f UTF-8 "$work/locales/it_IT.UTF-8"

# Clones the commit into the folder $1 and builds there, with umask $2, time
# zone $3 and locale $4, the .deb and the Windows packages, unsigned, into
# $1/out; should it fail, the end of its log is shown.
build() {
    local root=$1
    mkdir -p "$root"
    git clone -q --no-hardlinks "$repo_root" "$root/velmora"
    git -C "$root/velmora" checkout -q --detach "$commit"
    echo "Building $commit in $root/velmora: umask $2, TZ=$3, LC_ALL=$4, $(date)"
    (
        cd "$root/velmora"
        umask "$2"
        export TZ=$3 LC_ALL=$4 LANG=$4 LOCPATH=$work/locales
        unset SOURCE_DATE_EPOCH VELMORA_SUMMARY VELMORA_SIGN_PKCS12 VELMORA_SIGN_ATTACH
        bash -c 'source scripts/lib.sh && build_preset release && cd build/release && umask 022 &&
            cpack -G DEB'
        bash scripts/windows/build.sh --packages-only
    ) >"$root/build.log" 2>&1 || {
        tail -n 40 "$root/build.log" >&2
        summary_record "reproducible: the builds" failed "the build in $root failed"
        return 1
    }
    mkdir -p "$root/out/deb"
    cp "$root/velmora/build/release"/{velmora_*.deb,SHA256SUMS} "$root/out/deb/"
    cp -r "$root/velmora/build/windows/packages" "$root/out/windows"
}

# What differs between two files: for archives, the members that differ,
# or, where they all agree, the first line of the archives' own records
# (names, order, times, modes) that does; printed in full, with diffoscope's
# report where it is installed, and in brief on the last line.
what_differs() { # <file> <file>
    local listing side members
    case $1 in
        *.deb) listing=(dpkg-deb -c) ;;
        *.zip) listing=(zipinfo -l) ;;
        *.tar) listing=(tar -tvf) ;;
        *.exe)
            # NSIS packs the zip's files, compressed as one: the zip names them.
            echo "differs in $(cmp -l "$1" "$2" | wc -l) bytes (its files are the zip's)"
            return
            ;;
        *SHA256SUMS)
            diff "$1" "$2" || true
            echo "differs in the sums of: $(diff "$1" "$2" | sed -n 's/^< [0-9a-f]*  //p' | paste -s -d ' ')"
            return
            ;;
    esac
    for side in 1 2; do
        mkdir "$work/unpacked$side"
        case $1 in
            *.deb) dpkg-deb -R "${!side}" "$work/unpacked$side" ;;
            *.zip) unzip -q "${!side}" -d "$work/unpacked$side" ;;
            *.tar) tar -xf "${!side}" -C "$work/unpacked$side" ;;
        esac
    done
    members=$(cd "$work" && diff -rq unpacked1 unpacked2 | sed 's|unpacked[12]/||g') || true
    rm -rf "$work/unpacked1" "$work/unpacked2"
    ! command -v diffoscope >/dev/null || diffoscope --text - "$1" "$2" | head -n 200 || true
    if [ -n "$members" ]; then
        echo "$members"
        echo "differs in: $(sed -n 's/^Files \([^ ]*\) and .*/\1/p; s/^Only in \(.*\)/only in \1/p' <<<"$members" |
            paste -s -d ' ' | cut -c1-150)"
    else
        # A zip's listing begins with its own path.
        diff <("${listing[@]}" "$1" | sed '/^Archive: /d') <("${listing[@]}" "$2" | sed '/^Archive: /d') |
            grep '^[<>]' | head -n 20 || true
        echo "every member the same; the archives' records differ: $(diff \
            <("${listing[@]}" "$1" | sed '/^Archive: /d') <("${listing[@]}" "$2" | sed '/^Archive: /d') |
            grep -m 1 '^<' | cut -c3- | tr -s ' ' | cut -c1-110)"
    fi
}

# Compares the file $2 of both builds' folders $3 and $4, into the summary
# as "reproducible: <$1><$2>"; with neither, a skip for the reason $5.
compare() { # <kind> <file> <folder> <folder> [reason]
    local check="reproducible: $1$2" one=$3/$2 two=$4/$2 report
    if [ ! -e "$one" ] && [ ! -e "$two" ]; then
        summary_record "$check" skipped "${5:-neither build made it}"
        return 0
    fi
    if cmp -s "$one" "$two"; then
        summary_record "$check" passed "the same $(stat -c %s "$one") bytes"
        return 0
    fi
    echo "== $2 differs"
    if [ ! -e "$one" ] || [ ! -e "$two" ]; then
        summary_record "$check" failed "only one build made it"
        return 1
    fi
    report=$(what_differs "$one" "$two")
    echo "$report"
    summary_record "$check" failed "$(tail -n 1 <<<"$report")"
    return 1
}

status=0
first=$(date +%s)
root_a=$work/a root_b=$work/b/second/clone
build "$root_a" 022 UTC C.UTF-8
# The second build's clock is at least a minute on.
while [ "$(date +%s)" -lt $((first + 60)) ]; do sleep 1; done
build "$root_b" 002 Asia/Tokyo it_IT.UTF-8
a=$root_a/out b=$root_b/out
name=$(basename "$(ls "$a"/windows/*-win64.exe)" .exe)
sources_skip=$(grep -o 'windows: sources archive .*' "$root_a/build.log" | sed 's/  */ /g' | tail -n 1)
for file in deb/"$(basename "$a"/deb/velmora_*.deb)" deb/SHA256SUMS windows/"$name".{zip,exe} \
    "windows/$name-symbols.zip" windows/SHA256SUMS; do
    compare "" "$file" "$a" "$b" || status=1
done
compare "" "windows/$name-sources.tar" "$a" "$b" \
    "neither build made it: ${sources_skip:-see the logs of both builds}" || status=1

# The first build packed again, signed, and the second with those
# signatures attached, into signed/ beside each clone.
pack_signed() {
    (cd "$root_a/velmora" && umask 022 && unset SOURCE_DATE_EPOCH &&
        TZ=UTC LC_ALL=C.UTF-8 scripts/windows/package.sh build/windows "$root_a/signed") \
        >"$root_a/signed.log" 2>&1 &&
        (cd "$root_b/velmora" && umask 002 && unset SOURCE_DATE_EPOCH &&
            VELMORA_SIGN_ATTACH="$root_a/signed/$name-signatures.zip" VELMORA_SIGN_PKCS12= \
                TZ=Asia/Tokyo LC_ALL=it_IT.UTF-8 LOCPATH=$work/locales \
                scripts/windows/package.sh build/windows "$root_b/signed") >"$root_b/signed.log" 2>&1
}
if [ -z "${VELMORA_SIGN_PKCS12:-}" ]; then
    summary_record "reproducible: signed release" skipped "no certificate given (VELMORA_SIGN_PKCS12)"
elif pack_signed; then
    for file in "$name.zip" "$name.exe"; do
        compare "signed " "$file" "$root_a/signed" "$root_b/signed" || status=1
    done
else
    tail -n 20 "$root_a/signed.log" "$root_b/signed.log" >&2 || true
    summary_record "reproducible: signed release" failed "signing or attaching the signatures failed"
    status=1
fi
echo "check-reproducible: two builds and their comparison in $(took_since "$began")"
exit "$status"
