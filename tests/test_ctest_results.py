#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

"""ctest-results.py on JUnit files laid out as ctest 3.25 writes them: the
run's summary must say why each skipped check was skipped, in whichever way
the test said it."""
import contextlib
import importlib.util
import io
import os
import sys
import tempfile
import unittest
from xml.sax.saxutils import escape

sys.dont_write_bytecode = True
_spec = importlib.util.spec_from_file_location(
    "ctest_results", os.path.join(os.path.dirname(os.path.abspath(__file__)), "ctest-results.py"))
ctest_results = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(ctest_results)

QTEST_SKIP = """********* Start testing of DesktopTest *********
PASS   : DesktopTest::initTestCase()
SKIP   : DesktopTest::minimizedBox() kwin 6 minimizes a box with its window
   Loc: [tests/desktop/tst_desktop.cpp(212)]
Totals: 1 passed, 0 failed, 1 skipped, 0 blacklisted, 12ms
"""
QTEST_ROW_SKIP = """SKIP   : DesktopTest::look(weston) no keyboard on a headless desktop
   Loc: [tests/desktop/tst_desktop.cpp(90)]
"""


def junit(name, status, output):
    """A one-test JUnit file as ctest writes it."""
    skipped = '<skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/>' if status == "notrun" else ""
    failure = '<failure message="Failed"/>' if status == "fail" else ""
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="dev" tests="1">
  <testcase name="{name}" classname="{name}" time="1.5" status="{status}">
    {skipped}{failure}<system-out>{escape(output)}</system-out>
  </testcase>
</testsuite>
"""


class Summary(unittest.TestCase):
    CASES = [
        ("Qt Test skip of a mend's fault", "tst_desktop_kwin_unmended_MinimizedBox", "notrun",
         QTEST_SKIP,
         "mend's fault: MinimizedBox on kwin\tskipped\tkwin 6 minimizes a box with its window"),
        ("Qt Test skip of a data row", "tst_desktop_weston", "notrun", QTEST_ROW_SKIP,
         "desktop weston\tskipped\tno keyboard on a headless desktop"),
        ("a session script's skip", "tst_desktop_mutter", "notrun",
         "desktop-session: SKIPPED: mutter is not installed\n",
         "desktop mutter\tskipped\tmutter is not installed"),
        ("a missing tool", "tst_atspi", "notrun", "python3-pyatspi is not installed\n",
         "accessibility bus\tskipped\tpython3-pyatspi is not installed"),
        ("a pass with a skipped part", "tst_desktop", "passed", QTEST_SKIP,
         "desktop offscreen\tpassed\tskipped in it: minimizedBox() kwin 6 minimizes a box with"
         " its window"),
        ("a Qt Test failure", "tst_desktop_cage", "fail",
         "FAIL!  : DesktopTest::look() 'shown' returned FALSE.\nTotals: 0 passed, 1 failed\n",
         "desktop cage\tfailed\tFAIL! : DesktopTest::look() 'shown' returned FALSE."),
        ("a hang", "tst_desktop_kwin", "fail", "PASS   : DesktopTest::initTestCase()\n",
         "desktop kwin\tfailed\tended unfinished after 2 s"),
        ("a skip among the other tests", "tst_applicationfont", "notrun",
         "Qt's private headers are not installed\n",
         "unit and window tests\tskipped\tskipped: tst_applicationfont (Qt's private headers are"
         " not installed)"),
    ]

    def test_each_check_says_how_it_ended(self):
        for what, name, status, output, expected in self.CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as scratch:
                path = os.path.join(scratch, "tests.xml")
                with open(path, "w", encoding="utf-8") as file:
                    file.write(junit(name, status, output))
                printed = io.StringIO()
                with contextlib.redirect_stdout(printed):
                    ctest_results.summary(path)
                self.assertEqual(printed.getvalue().strip(), expected)


if __name__ == "__main__":
    unittest.main()
