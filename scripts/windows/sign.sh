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
# With --verify, checks the signatures of the given files instead, against
# the certificates in VELMORA_SIGN_CAFILE or else the system's.
# scripts/windows/package.sh calls it; makensis calls it for the installer and
# the uninstaller inside it.
set -euo pipefail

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

: "${VELMORA_SIGN_PKCS12:?sign.sh: VELMORA_SIGN_PKCS12 names no certificate}"
for file in "$@"; do
    osslsigncode sign -pkcs12 "$VELMORA_SIGN_PKCS12" \
        ${VELMORA_SIGN_PASSWORD_FILE:+-readpass "$VELMORA_SIGN_PASSWORD_FILE"} \
        ${VELMORA_SIGN_TIMESTAMP:+-ts "$VELMORA_SIGN_TIMESTAMP"} \
        -h sha256 -n "${VELMORA_SIGN_NAME:-velmora}" -in "$file" -out "$file.signed" >/dev/null
    mv "$file.signed" "$file"
done
