#!/usr/bin/python3
"""The faults of Qt's own line edits that window/mends/fieldaccessibility
mends, shown on the running Qt: with the program started with the mend off
(tests/velmoramendsoff.cpp, VELMORA_MENDS_OFF=fieldaccessibility), each check of tst_atspi that meets one
of them must fail. One that passes means this Qt reads the fields right by
itself, and the mend's versions are to be narrowed. The word at the end of a
text hangs the program, so that check comes last. Run by atspi-session.sh.
"""
import sys

import tst_atspi
from tst_atspi import GLib

FAULTS = [
    tst_atspi.tab_into_empty_results_reports_focus_first,
    tst_atspi.attribute_runs_cover_the_text,
    tst_atspi.words_and_lines_are_the_whole_number,
]


def fault_shown(check):
    def shown(app):
        try:
            check(app)
        except (tst_atspi.Failure, GLib.Error) as failure:
            print(f"     the fault shows: {failure}")
            return
        raise tst_atspi.Failure("this Qt reads it right without the mend")

    shown.__name__ = f"{check.__name__}_fails_unmended"
    return shown


if __name__ == "__main__":
    tst_atspi.CHECKS[:] = [fault_shown(check) for check in FAULTS]
    sys.exit(tst_atspi.main())
