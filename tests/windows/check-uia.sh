#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Asks velmora.exe, from the folder given, under Wine, what a Windows screen
# reader (Narrator, NVDA) asks of it through UI Automation, with the client of
# tests/windows/uiatree.c, and asks Windows' own controls the same first: a
# labelled EDIT holding "60" and an editable combo box, whose edit area has
# the focus (tests/windows/uiacontrol.c). Each answer is waited for up to 30 s.
# The questions, each recorded on its own:
#   screen reader         the window's element, named by its title; the tree,
#                         each of the six fields an edit element by its name,
#                         the selector a combo box too
#   screen reader focus   where the window starts it: the selector's edit
#                         area, an edit element named "Sesso" (Qt gives an
#                         editable combo box's focus to its edit area)
#   screen reader values  the weight's "60" and the height's "170"; after the
#                         button, the results "70", "65" and "20"
# A wrong answer fails. No answer fails where Windows' own controls answer
# it; where they do not either, that is Wine's missing piece: the question is
# skipped, naming it, with the controls' answer as evidence.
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
# Each outcome is the question's under way.
question="screen reader"
fail() {
    echo "windows-check-uia: $question: $*" >&2
    record_under_wine "$question" failed "$*"
    exit 1
}
passed() {
    echo "windows-check-uia: $question: $*"
    record_under_wine "$question" passed "$*"
}
skipped() {
    echo "windows-check-uia: $question: skipped: $*"
    record_under_wine "$question" skipped "$*"
}

use_wine "$work"
wine_version=$(wine_label)
x86_64-w64-mingw32-gcc -std=c11 -Wall -Wextra -Werror -O2 -municode \
    -o "$work/uiatree.exe" "$repo_root/tests/windows/uiatree.c" -lole32 -loleaut32 -luser32
x86_64-w64-mingw32-gcc -std=c11 -Wall -Wextra -Werror -O2 -municode -mwindows \
    -o "$work/uiacontrol.exe" "$repo_root/tests/windows/uiacontrol.c" -luser32

# The client's answers for the window of that title, in <name>.answers, and
# what Wine said it lacks meanwhile, in <name>.lacks; sets reached to how many
# of its steps the client printed, each within 30 s of the one before: 1 the
# window's element, 2 the tree (walked, and each child window asked), 3 the
# focus, 4 the end.
ask() { # <title> <name>
    local answers=$work/$2.answers log=$work/$2.log line
    : >"$answers"
    WINEDEBUG=fixme+uiautomation wine "$work/uiatree.exe" "$1" >"$answers" 2>"$log" &
    client=$!
    reached=0
    for line in '^- ' '^windows:$' '^focus:' '^end$'; do
        within 30 answered_or_ended "$answers" "$line" || true
        answered "$answers" "$line" || break
        reached=$((reached + 1))
    done
    kill "$client" 2>/dev/null || true
    wait "$client" 2>/dev/null || true
    client=
    tr -d '\r' <"$answers" >"$answers.text"
    mv "$answers.text" "$answers"
    sed 's/^/  /' "$answers"
    # Wine names a function it lacks as it is called, and a part it lacks in
    # a fixme; thread numbers differ from call to call.
    { grep -o 'unimplemented function [^ ,]*' "$log" || true
      sed -n 's/^[0-9a-f]*:fixme:uiautomation:\(.*\)/\1/p' "$log"; } | tr -d '\r' |
        sort -u >"$work/$2.lacks"
}
answered() { # <answers> <line pattern>
    tr -d '\r' <"$1" | grep -q "$2"
}
answered_or_ended() { # <answers> <line pattern>
    answered "$@" || ! kill -0 "$client" 2>/dev/null
}
# An answer of the client's, the first line with the text; or what is given.
answer() { # <name> <text> <else>
    grep -F -m 1 -- "$2" "$work/$1.answers" || echo "$3"
}
# What Wine said it lacks, asked by either client, of what matches the
# pattern, in one line.
lacks() { # <pattern>
    sort -u "$work"/*.lacks | grep -i -- "$1" | paste -s -d ';' | sed 's/;/; /g' || true
}
# A question the window did not answer: failed where Windows' own controls
# answer it, skipped where they do not either, with their answer as evidence.
unanswered() { # <what> <controls answered: 1 or empty> <their answer> <Wine's lack>
    [ -z "$2" ] || fail "no $1, where Windows' own controls give one: $3"
    skipped "no $1 under $wine_version, for Windows' own controls neither: $3${4:+; Wine says: $4}"
}
# The edit element of that name in a tree, with its value.
field() { # <name> <field's name>
    answer "$1" "type:50004 name:\"$2\"" ""
}
value_is() { # <name> <field's name> <value>
    field "$1" "$2" | grep -qF "value:\"$3\"" ||
        fail "$2 gives $(field "$1" "$2" | grep -o 'value:[^ ]*'), not \"$3\""
}

# Windows' own controls, asked first.
wine "$work/uiacontrol.exe" >"$work/control.log" 2>&1 &
program=$!
find_window '^Controllo UIA$' 60 >/dev/null ||
    fail "Windows' own controls showed no window within 60 s"
echo "Windows' own controls, under $wine_version:"
ask 'Controllo UIA' control
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
program=
control_window=$(answer control 'name:"Controllo UIA"' "$(head -n 1 "$work/control.answers")")
control_edit=$(answer control 'type:50004 name:"Peso in chilogrammi"' "")
control_focus="$(answer control 'focus:' "$control_window")$(answer control 'windows focus:' '' |
    sed 's/^windows focus: /, while Windows gives its own focus to: /')"

(cd "$folder" && exec wine ./velmora.exe) >"$work/velmora.log" 2>&1 &
program=$!
window=$(find_window '^Il tuo velmora - ' 60) || fail "no window within 60 s"
wait_for "first paint of the window" 30 painted "$window" 100
title=$(xdotool getwindowname "$window")
echo "velmora, under $wine_version:"
ask "$title" velmora
velmora_reached=$reached

# The window's element and the tree.
[ "$velmora_reached" -ge 1 ] || unanswered "element for the window" \
    "$(grep -q '^- ' "$work/control.answers" && echo 1)" "$control_window" "$(lacks .)"
if [ "$velmora_reached" -ge 1 ]; then
    answer velmora "type:50032 name:\"$title\"" "" | grep -q . ||
        fail "the window's element is not a window named by its title"
fi
if [ "$velmora_reached" -ge 2 ]; then
    answer velmora 'type:50003 name:"Sesso"' "" | grep -q . || fail "no combo box named Sesso"
    for name in 'Peso in chilogrammi' 'Altezza in centimetri' 'Sesso' 'Peso ideale secondo Broca' \
        'Peso ideale secondo Lorenz' 'Indice di massa corporea'; do
        field velmora "$name" | grep -q . || fail "no edit element named $name"
    done
    passed "the window by its title, every field an edit element by its name," \
        "the selector a combo box too"
elif [ "$velmora_reached" -ge 1 ]; then
    unanswered "tree within 30 s beyond the window's element (which answers: a window named by its title)" \
        "$([ -n "$control_edit" ] && echo 1)" "${control_edit:-$control_window}" \
        "$(lacks navigat)"
fi

# The focus, where the window starts it.
question="screen reader focus"
velmora_focus=$(answer velmora 'focus:' 'no focus asked')
if [[ $velmora_focus == 'focus:- '* ]]; then
    [[ $velmora_focus == 'focus:- type:50004 name:"Sesso"'* ]] || fail \
        "the focus is not in the selector's edit area, an edit element named Sesso: $velmora_focus"
    passed "in the selector's edit area, an edit element named Sesso"
else
    unanswered "focused element" \
        "$(answer control 'focus:- ' '' | grep -q . && echo 1)" "$control_focus" \
        "$(lacks focus)"
fi

# The values: as the window starts, then after the button, on the same values.
question="screen reader values"
if ! field velmora 'Peso in chilogrammi' | grep -q 'value:"'; then
    unanswered "value of an edit element" \
        "$(grep -qF 'value:"60"' <<<"$control_edit" && echo 1)" \
        "the EDIT holding \"60\": ${control_edit:-$control_window}" "$(lacks 30045)"
    exit 0
fi
value_is velmora 'Peso in chilogrammi' 60
value_is velmora 'Altezza in centimetri' 170
# The button (496, 208; 137x129); the advice box is closed with Return.
xdotool mousemove --window "$window" 564 272 click 1
box=$(find_window '^Il tuo velmora$' 20) || fail "no advice box within 20 s"
xdotool mousemove --window "$box" 10 10 click 1 key Return
wait_for "closing of the advice box" 10 gone '^Il tuo velmora$'
echo "velmora after the button, under $wine_version:"
ask "$title" after
value_is after 'Peso ideale secondo Broca' 70
value_is after 'Peso ideale secondo Lorenz' 65
value_is after 'Indice di massa corporea' 20
passed "60 and 170 as they stand; after the button 70, 65 and 20"
