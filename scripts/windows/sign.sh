#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Signs the given Windows programs and DLLs in place (Authenticode, SHA-256,
# with Debian's osslsigncode), with the certificate and key in the PKCS#12
# file named by VELMORA_SIGN_PKCS12:
#   VELMORA_SIGN_PASSWORD_FILE  a file holding its password, if it has one
#   VELMORA_SIGN_TIMESTAMP      a time-stamping server's URL, so signatures
#                               outlive the certificate (needs the network)
#   VELMORA_SIGN_NAME           the program's name the signature shows
#   VELMORA_SIGNATURES          a folder to keep each signature in, as a file
#                               of its own: <name>.p7s
# The signing time is the commit's (SOURCE_DATE_EPOCH), so without a
# time-stamping server the same file and key give the same signature.
#
# With VELMORA_SIGN_ATTACH naming a release's signatures (the zip of those
# files) instead, attaches each file's signature from there: a rebuild is
# then the signed release, byte for byte.
#
#   sign.sh [--as <name>] <file>...   a signature's name is its file's, or <name>
#   sign.sh --verify <file>...
#
# --verify checks the signatures of the given files instead, against the
# certificates in VELMORA_SIGN_CAFILE or else the system's.
# scripts/windows/package.sh calls it; makensis calls it for the installer and
# the uninstaller inside it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

if [ "${1:-}" = --verify ]; then
    shift
    for file in "$@"; do
        report=$(osslsigncode verify ${VELMORA_SIGN_CAFILE:+-CAfile "$VELMORA_SIGN_CAFILE"} \
            -in "$file" 2>&1) || {
            echo "$report" >&2
            echo "sign.sh: the signature of $file does not verify" >&2
            exit 1
        }
        echo "Signature verified: $file"
    done
    exit 0
fi

name=
if [ "${1:-}" = --as ]; then
    name=$2
    shift 2
fi

# Signs, or attaches the release's signature, $1 into $2; its name is $3.
sign_one() {
    if [ -n "${VELMORA_SIGN_ATTACH:-}" ]; then
        local signature
        signature=$(mktemp)
        # The zip holds one folder (scripts/windows/package.sh).
        unzip -p "$VELMORA_SIGN_ATTACH" "*/$3.p7s" >"$signature" && [ -s "$signature" ] || {
            rm -f "$signature"
            echo "sign.sh: no signature of $3 in $VELMORA_SIGN_ATTACH" >&2
            return 1
        }
        osslsigncode attach-signature -sigin "$signature" \
            ${VELMORA_SIGN_CAFILE:+-CAfile "$VELMORA_SIGN_CAFILE"} -in "$1" -out "$2" >/dev/null
        rm -f "$signature"
        return
    fi
    : "${VELMORA_SIGN_PKCS12:?sign.sh: VELMORA_SIGN_PKCS12 names no certificate}"
    : "${SOURCE_DATE_EPOCH:?sign.sh: no SOURCE_DATE_EPOCH given, and no git commit to take it from}"
    osslsigncode sign -pkcs12 "$VELMORA_SIGN_PKCS12" \
        ${VELMORA_SIGN_PASSWORD_FILE:+-readpass "$VELMORA_SIGN_PASSWORD_FILE"} \
        ${VELMORA_SIGN_TIMESTAMP:+-ts "$VELMORA_SIGN_TIMESTAMP"} -time "$SOURCE_DATE_EPOCH" \
        -h sha256 -n "${VELMORA_SIGN_NAME:-velmora}" -in "$1" -out "$2" >/dev/null
    if [ -n "${VELMORA_SIGNATURES:-}" ]; then
        mkdir -p "$(dirname "$VELMORA_SIGNATURES/$3")"
        osslsigncode extract-signature -in "$2" -out "$VELMORA_SIGNATURES/$3.p7s" >/dev/null
    fi
}

for file in "$@"; do
    sign_one "$file" "$file.signed" "${name:-$(basename "$file")}"
    mv "$file.signed" "$file"
done
