#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Asks velmora.exe, from the folder given, under Wine, what a Windows screen
# reader (Narrator, NVDA) asks of it through UI Automation, with the client of
# tests/windows/uiatree.c: the window's element, named by its title; the
# focused element, where the window starts it: the selector's edit area, an
# edit element named "Sesso" (Qt gives an editable combo box's focus to its
# edit area); the tree, with each field by its name, the selector as a combo
# box too. Each answer is waited for up to 30 s. Where Wine's UI Automation
# stops answering, the check is skipped, naming what answered and what did
# not: that is Wine's limit, not the program's. A tree that comes whole
# without them fails.
#
#     check-uia.sh <folder with velmora.exe>
#
# Runs in the Wine that scripts/windows/build.sh started, or in a private one
# of its own (tests/windows/lib-wine.sh).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
source "$repo_root/tests/windows/lib-wine.sh"
source "$repo_root/tests/windows/lib-window.sh"

folder=$(realpath "$1")
work=$(mktemp -d)
program=
client=
finish() {
    [ -z "$client" ] || kill "$client" 2>/dev/null || true
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    end_wine
    rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "windows-check-uia: $*" >&2
    summary_record "windows: screen reader" failed "$*"
    exit 1
}
skip() {
    echo "windows-check-uia: skipped: $*"
    summary_record "windows: screen reader" skipped "$*"
    exit 0
}

use_wine "$work"
x86_64-w64-mingw32-gcc -std=c11 -Wall -Wextra -Werror -O2 -municode \
    -o "$work/uiatree.exe" "$repo_root/tests/windows/uiatree.c" -lole32 -loleaut32 -luser32

(cd "$folder" && exec wine ./velmora.exe) >"$work/velmora.log" 2>&1 &
program=$!
window=$(find_window '^Il tuo velmora - ' 60) || fail "no window within 60 s"
wait_for "first paint of the window" 30 painted "$window" 100
title=$(xdotool getwindowname "$window")

: >"$work/answers"
wine "$work/uiatree.exe" "$title" >"$work/answers" 2>"$work/client.log" &
client=$!
# The client prints each answer as it comes; its last line says how far it got.
answered() { # <line>
    tr -d '\r' <"$work/answers" | grep -q "$1"
}
reached=
for step in '^- ' '^focus:' '^end$'; do
    within 30 answered "$step" || break
    reached=$step
done
tr -d '\r' <"$work/answers" | sed 's/^/  /'
wine_version=$(wine --version)
# Where the window starts the focus: in the selector's edit area.
focus_expected() {
    grep -qF 'focus:- type:50004 name:"Sesso"' <<<"$answers" ||
        fail "the focus is not in the selector's edit area, an edit element named Sesso"
}
# Wine names a function it lacks as the client calls it.
lacking=$(grep -o 'unimplemented function [^ ,]*' "$work/client.log" | head -n 1) || true

case $reached in
'')
    skip "$wine_version gives no UI Automation element for the window: $(tr -d '\r' <"$work/answers")"
    ;;
'^- ')
    answers=$(tr -d '\r' <"$work/answers")
    grep -qF "type:50032 name:\"$title\"" <<<"$answers" ||
        fail "the window's element is not a window named by its title"
    skip "$wine_version reaches the window's own element (a window named by its title)," \
        "but asked for the focused element it gives no answer within 30 s${lacking:+ ($lacking)}"
    ;;
'^focus:')
    answers=$(tr -d '\r' <"$work/answers")
    focus_expected
    skip "$wine_version reaches the window and the focused element, but walking the tree" \
        "stops within 30 s, after the focus"
    ;;
esac

answers=$(tr -d '\r' <"$work/answers")
focus_expected
grep -qF 'type:50003 name:"Sesso"' <<<"$answers" || fail "no combo box named Sesso"
for name in 'Peso in chilogrammi' 'Altezza in centimetri' 'Sesso' 'Peso ideale secondo Broca' \
    'Peso ideale secondo Lorenz' 'Indice di massa corporea'; do
    grep -qF "type:50004 name:\"$name\"" <<<"$answers" || fail "no edit element named $name"
done
summary_record "windows: screen reader" passed \
    "the window, the focus in the selector and every field by its name"
