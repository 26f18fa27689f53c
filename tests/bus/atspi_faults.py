#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

"""The faults of a mend of window/mends/mends.cmake that the accessibility bus
shows, each by its own symptom, on the program started with that mend off
(velmora_mends_off, VELMORA_MENDS_OFF=<mend>). A check fails when the symptom
is not there, whatever else went wrong: a fault gone from this Qt or desktop
means the mend's versions are to be narrowed. Run by atspi-session.sh:

    atspi_faults.py <mend>
"""
import os
import sys
import time

import tst_atspi
from tst_atspi import GLib, Failure, expect, field, pyatspi, wait_for


def attribute_runs_are_empty(app):
    """Qt reports a run of no text at every offset: Orca reads "170" as "17"."""
    node = field(app[0], "Altezza in centimetri")
    tst_atspi.set_text(node, "170")
    runs = [tuple(node.queryText().getAttributeRun(offset, False)[1:]) for offset in range(3)]
    expect(runs == [(0, 0), (1, 1), (2, 2)], f"the runs of '170' at 0, 1, 2 are {runs}")


def caret_moves_before_focus(app):
    """Tab into an empty result field: its caret is heard moving before it is
    heard taking the focus, so Orca says nothing of it."""
    heard = tst_atspi.tab_through_results(app)
    for name in tst_atspi.RESULTS:
        own = [event for source, event in heard if source == name]
        expect(own[:2] == ["object:text-caret-moved", "object:state-changed:focused"],
               f"Tab into {name!r}: heard {own}")


def word_at_the_end_hangs(app):
    """The word at the end of a text is never found: the program hangs on the
    request, and answers nothing more. So this comes last."""
    node = field(app[0], "Altezza in centimetri")
    tst_atspi.set_text(node, "170")
    text = node.queryText()
    found = tuple(text.getTextAtOffset(2, pyatspi.TEXT_BOUNDARY_WORD_START))
    expect(found == ("170", 0, 3), f"the word at 2 is {found}")
    asked = time.monotonic()
    try:
        found = text.getTextAtOffset(3, pyatspi.TEXT_BOUNDARY_WORD_START)
    except GLib.Error as error:
        waited = time.monotonic() - asked
        expect("did not receive a reply" in error.message.lower(),
               f"asked for the word at 3, the bus said: {error.message}")
        expect(program_runs(), "the program ended rather than hung")
        print(f"     no answer in {waited:.0f} s, and the program still runs")
        return
    raise Failure(f"the word at the end of '170' is {tuple(found)}")


def keyboard_stays_away_after_a_box(app):
    """Once the advice box closes, no window manager gives the window the
    keyboard back: the X server's focus stays elsewhere, and the window is not
    active."""
    window = tst_atspi.program_window()
    tst_atspi.answer_the_advice_box(app)
    weight = field(app[0], "Peso in chilogrammi")
    # The assessment has gone to its end: the weight field is emptied last.
    wait_for(lambda: weight.queryText().getText(0, -1) == "", "the weight field was never emptied")
    focus = tst_atspi.x_focus()
    expect(focus != window, f"the keyboard came back to the window ({window})")
    expect(not app[0].getState().contains(pyatspi.STATE_ACTIVE), "the window is active")
    print(f"     the keyboard is with X window {focus}, not the program's {window}")


def program_runs():
    try:
        os.kill(int(os.environ["VELMORA_PID"]), 0)
    except ProcessLookupError:
        return False
    return True


FAULTS = {
    "FieldAccessibility": [attribute_runs_are_empty, caret_moves_before_focus,
                           word_at_the_end_hangs],
    "KeyboardAfterBox": [keyboard_stays_away_after_a_box],
}


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in FAULTS:
        sys.exit(f"usage: atspi_faults.py <{'|'.join(FAULTS)}>")
    tst_atspi.CHECKS[:] = FAULTS[sys.argv[1]]
    return tst_atspi.main()


if __name__ == "__main__":
    sys.exit(main())
