#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

"""spdx.py: how an expression is read, and which licence is taken of a
choice. Each case is a way the notices could name a licence other than the
one the files are shipped under."""
import os
import sys
import unittest

# Nothing written into the source tree: no compiled copy of the module.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import spdx  # noqa: E402

QT = "LicenseRef-Qt-Commercial OR LGPL-3.0-only OR GPL-2.0-only OR GPL-3.0-only"


class Reading(unittest.TestCase):
    """The tree an expression is read into."""

    def test_cases(self):
        cases = [
            ("MIT", "MIT"),
            # AND binds tighter than OR, on either side of it.
            ("MIT OR Apache-2.0 AND Zlib", ("or", ["MIT", ("and", ["Apache-2.0", "Zlib"])])),
            ("MIT AND Apache-2.0 OR Zlib", ("or", [("and", ["MIT", "Apache-2.0"]), "Zlib"])),
            ("(MIT OR Apache-2.0) AND Zlib", ("and", [("or", ["MIT", "Apache-2.0"]), "Zlib"])),
            # WITH binds tighter than either.
            ("GPL-2.0-only WITH Linux-syscall-note OR MIT",
             ("or", ["GPL-2.0-only WITH Linux-syscall-note", "MIT"])),
            ("FTL or GPL-2.0 and Zlib", ("or", ["FTL", ("and", ["GPL-2.0", "Zlib"])])),
            ("((MIT))", "MIT"),
        ]
        for text, tree in cases:
            with self.subTest(text=text):
                self.assertEqual(spdx.parse(text), tree)

    def test_written_back_it_reads_the_same(self):
        for text in ("MIT OR Apache-2.0 AND Zlib", "(MIT OR Apache-2.0) AND Zlib",
                     "(A OR B) AND (C OR D AND E)", QT):
            with self.subTest(text=text):
                self.assertEqual(spdx.parse(spdx.written(spdx.parse(text))), spdx.parse(text))

    def test_what_is_no_expression_stops(self):
        for text in ("", "MIT AND", "AND MIT", "(MIT", "MIT)", "MIT Apache-2.0", "MIT Or Zlib",
                     "MIT WITH", "MIT / Zlib", "()"):
            with self.subTest(text=text):
                with self.assertRaises(spdx.ExpressionError):
                    spdx.parse(text)


class Choosing(unittest.TestCase):
    """The licences that apply once each choice is made, and the choices."""

    def test_cases(self):
        cases = [
            (QT, ["LGPL-3.0-only"], {QT: "LGPL-3.0-only"}),
            # The LGPL version 3 wherever it stands among the offers.
            ("GPL-2.0-only OR LGPL-3.0-only", ["LGPL-3.0-only"],
             {"GPL-2.0-only OR LGPL-3.0-only": "LGPL-3.0-only"}),
            ("LicenseRef-Qt-Commercial OR GPL-3.0-only OR LGPL-3.0-only", ["LGPL-3.0-only"],
             {"LicenseRef-Qt-Commercial OR GPL-3.0-only OR LGPL-3.0-only": "LGPL-3.0-only"}),
            # Without it, the first offer written that is free.
            ("LicenseRef-Qt-Commercial OR GPL-3.0-only OR GPL-2.0-only", ["GPL-3.0-only"],
             {"LicenseRef-Qt-Commercial OR GPL-3.0-only OR GPL-2.0-only": "GPL-3.0-only"}),
            ("GPL-3.0-only OR LGPL-3.0-or-later", ["GPL-3.0-only"],
             {"GPL-3.0-only OR LGPL-3.0-or-later": "GPL-3.0-only"}),
            # Zlib goes with Apache only; MIT alone is offered beside them.
            ("MIT OR Apache-2.0 AND Zlib", ["MIT"], {"MIT OR Apache-2.0 AND Zlib": "MIT"}),
            ("Apache-2.0 AND Zlib OR MIT", ["Apache-2.0", "Zlib"],
             {"Apache-2.0 AND Zlib OR MIT": "Apache-2.0 AND Zlib"}),
            ("(MIT OR Apache-2.0) AND Zlib", ["MIT", "Zlib"], {"MIT OR Apache-2.0": "MIT"}),
            ("IJG AND BSD-3-Clause", ["IJG", "BSD-3-Clause"], {}),
            # An offer that holds the commercial licence anywhere is not free.
            ("(LicenseRef-Qt-Commercial AND MIT) OR Zlib", ["Zlib"],
             {"LicenseRef-Qt-Commercial AND MIT OR Zlib": "Zlib"}),
        ]
        for text, licences, choices in cases:
            with self.subTest(text=text):
                made = {}
                self.assertEqual(spdx.choose(spdx.parse(text), made), licences)
                self.assertEqual(made, choices)

    def test_only_the_commercial_licence_stops(self):
        for text in ("LicenseRef-Qt-Commercial", "MIT AND LicenseRef-Qt-Commercial",
                     "LicenseRef-Qt-Commercial OR (LicenseRef-Qt-Commercial AND MIT)"):
            with self.subTest(text=text):
                with self.assertRaises(spdx.ExpressionError):
                    spdx.choose(spdx.parse(text), {})


if __name__ == "__main__":
    unittest.main()
