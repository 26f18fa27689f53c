#!/usr/bin/env bash
# Checks that the built program is hardened: position independent, full RELRO,
# stack protector and fortified libc calls. Debian 12's C start-up files carry
# no control-flow-protection marking, so no program linked with them passes
# that check; it is left out.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages devscripts
hardening-check --nocfprotection "${1:-$repo_root/build/window/velmora}"
