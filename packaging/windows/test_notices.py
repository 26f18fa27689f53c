#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

"""notices.py on small fixtures: a Qt build's record and attribution records,
ninja's answer about a program, dpkg's about a package, licence expressions.
Each case is a way the notices could name the wrong code or licence, or go
on without knowing what a shipped file holds."""
import contextlib
import os
import sys
import tempfile
import textwrap
import unittest
from unittest import mock

# Nothing written into the source tree: no compiled copy of the modules.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import notices  # noqa: E402


@contextlib.contextmanager
def stops(test, *named):
    """The packing stops, with a message that names each of these."""
    with test.assertRaises(notices.PackingError) as raised:
        yield
    for name in named:
        test.assertIn(name, str(raised.exception))


class Fixture(unittest.TestCase):
    """A scratch folder, and fake commands put first on PATH."""

    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.root = scratch.name
        self.bin = os.path.join(scratch.name, "bin")
        os.mkdir(self.bin)
        path = mock.patch.dict(os.environ, {"PATH": f"{self.bin}:{os.environ['PATH']}"})
        path.start()
        self.addCleanup(path.stop)

    def write(self, name, text):
        path = os.path.join(self.root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(textwrap.dedent(text))
        return path

    def command(self, name, script):
        """A fake command: a shell script."""
        path = os.path.join(self.bin, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write("#!/bin/sh\n" + textwrap.dedent(script))
        os.chmod(path, 0o755)

    def package(self, **facts):
        facts = {"qt": f"{self.root}/qt", "build": f"{self.root}/build",
                 "source": f"{self.root}/source", **facts}
        for folder in ("qt", "build", "source", "stage"):
            os.makedirs(os.path.join(self.root, folder), exist_ok=True)
        return notices.Package(facts, f"{self.root}/stage")


class ProgramQtLibraries(Fixture):
    """What of Qt the program links statically, by ninja's record of the build."""

    def test_a_failing_query_stops_the_packing(self):
        self.command("ninja", "echo 'ninja: error: unknown target' >&2; exit 1\n")
        package = self.package()
        with stops(self, "velmora.exe", "unknown target"):
            notices.static_qt_libraries(package, f"{package.build}/velmora.exe")

    def test_static_libraries_count_and_import_libraries_do_not(self):
        package = self.package()
        self.write("qt/bin/Qt6Core.dll", "")
        for library in ("libQt6EntryPoint.a", "libQt6Core.a"):
            self.write(f"qt/lib/{library}", "")
        self.command("ninja", f"""\
            cat <<EOF
            velmora.exe:
              input: CXX_EXECUTABLE_LINKER__velmora_Release
                window/CMakeFiles/velmora.dir/main.cpp.obj
                | {package.qt_prefix}/lib/libQt6EntryPoint.a
                | {package.qt_prefix}/lib/libQt6Core.a
                || {package.qt_prefix}/lib/libQt6Other.a
              outputs:
                all
            EOF
            """)
        self.assertEqual(notices.static_qt_libraries(package, f"{package.build}/velmora.exe"),
                         ["lib/libQt6EntryPoint.a"])


class RecordsInLibraries(unittest.TestCase):
    """Which of Qt's attribution records a library holds, by the paths of the
    files compiled into it, as built."""

    def test_cases(self):
        sha3 = {"Id": "sha3", "folder": "src/3rdparty/sha3", "Files": "brg_endian.h KeccakSponge.c"}
        sljit = {"Id": "sljit", "folder": "src/3rdparty/pcre2", "Path": "src/sljit"}
        zlib = {"Id": "zlib", "folder": "src/3rdparty/zlib"}
        gradients = {"Id": "webgradients", "folder": "util/gradientgen", "Files": "webgradients.css"}
        cases = [
            (sha3, {"src/3rdparty/sha3/brg_endian.h"}, True),
            (sha3, {"src/3rdparty/sha3/KeccakSponge.c"}, True),
            ({**sha3, "Files": ["brg_endian.h"]}, {"src/3rdparty/sha3/brg_endian.h"}, True),
            # The same name elsewhere in the tree is other code.
            (sha3, {"src/corelib/brg_endian.h", "src/gui/KeccakSponge.c"}, False),
            (sljit, {"src/3rdparty/pcre2/src/sljit/sljitLir.c"}, True),
            (sljit, {"src/3rdparty/pcre2/src/sljitnot/a.c", "src/3rdparty/pcre2/src/pcre2_compile.c"},
             False),
            (zlib, {"src/3rdparty/zlib/src/adler32.c"}, True),
            # A header read for its declarations brings no code of the folder in.
            (zlib, {"src/3rdparty/zlib/src/zlib.h", "src/corelib/io/qfile.cpp"}, False),
            # A generator's record goes with the file it writes, not with a module.
            (gradients, {"src/gui/painting/webgradients.cpp"}, True),
            (gradients, {"src/gui/painting/qbrush.cpp"}, False),
        ]
        for record, files, held in cases:
            with self.subTest(record=record["Id"], files=sorted(files)):
                self.assertIs(notices.holds(record, files), held)

    def test_a_generator_of_unknown_output_stops_the_packing(self):
        record = {"Id": "somedata", "folder": "util/somegen", "QDocModule": "qtgui"}
        with stops(self, "somedata", "util/somegen"):
            notices.holds(record, {"src/gui/painting/qbrush.cpp"})


class DebianFacts(Fixture):
    """What dpkg says of the Debian packages shipped files come from."""

    def test_a_failing_dpkg_query_stops_the_packing(self):
        self.command("dpkg-query", "echo 'dpkg-query: no packages found matching gone' >&2; exit 1\n")
        with stops(self, "gone", "fonts\\Liberation.ttf", "no packages found"):
            notices.debian_facts("gone", "fonts\\Liberation.ttf")

    def test_version_source_and_what_it_was_built_with(self):
        self.command("dpkg-query", r"printf '12-25+b1\tgcc-mingw-w64\t25\tgcc-12 (= 12.2.0-14), x (= 1)'" + "\n")
        self.assertEqual(notices.debian_facts("gcc-mingw-w64-x86-64-posix-runtime", "libssp-0.dll"),
                         {"version": "12-25+b1", "source": "gcc-mingw-w64", "source_version": "25",
                          "built_using": [("gcc-12", "12.2.0-14"), ("x", "1")]})

    def test_a_file_of_two_packages_or_none_stops_the_packing(self):
        cases = [("echo 'a, b: /usr/lib/x.dll'\n", "a, b"),
                 ("echo 'dpkg-query: no path found matching pattern /usr/lib/x.dll' >&2; exit 1\n",
                  "no Debian package")]
        for script, said in cases:
            with self.subTest(said=said):
                self.command("dpkg", script)
                with stops(self, "x.dll", said):
                    notices.debian_package("/usr/lib/x.dll", "x.dll")


class LicenceChoices(unittest.TestCase):
    """The licences Qt's files are shipped under, one taken of each choice offered."""

    def test_cases(self):
        qt = "LicenseRef-Qt-Commercial OR LGPL-3.0-only OR GPL-2.0-only OR GPL-3.0-only"
        tool = "LicenseRef-Qt-Commercial OR GPL-3.0-only WITH Qt-GPL-exception-1.0"
        cases = [
            (qt, {"LGPL-3.0-only"}, {qt: "LGPL-3.0-only"}),
            ("MIT OR Apache-2.0", {"MIT"}, {"MIT OR Apache-2.0": "MIT"}),
            ("IJG AND BSD-3-Clause AND Zlib", {"IJG", "BSD-3-Clause", "Zlib"}, {}),
            ("(MIT OR Apache-2.0) AND Zlib", {"MIT", "Zlib"}, {"MIT OR Apache-2.0": "MIT"}),
            ("FTL or GPL-2.0", {"FTL"}, {"FTL OR GPL-2.0": "FTL"}),
            (tool, {"GPL-3.0-only", "Qt-GPL-exception-1.0"},
             {tool: "GPL-3.0-only WITH Qt-GPL-exception-1.0"}),
            # Third-party code without a line of its own: its record says.
            ("", set(), {}),
        ]
        for expression, ids, choices in cases:
            with self.subTest(expression=expression):
                self.assertEqual(notices.chosen_licences({"src/a.cpp": expression}), (ids, choices))

    def test_no_free_licence_or_no_expression_stops_the_packing(self):
        for expression in ("LicenseRef-Qt-Commercial", "MIT AND (", "MIT Apache-2.0"):
            with self.subTest(expression=expression):
                with stops(self, "src/gui/b.cpp"):
                    notices.chosen_licences({"src/a.cpp": "MIT", "src/gui/b.cpp": expression})


class QtNotices(Fixture):
    """Qt's component, from a fake Qt build's record."""

    def qt_build(self, compiled, records):
        record = "qt/source"
        for library, files in compiled.items():
            self.write(f"{record}/compiled/{library}.txt", files if isinstance(files, str) else
                       "".join(f"{name}\t{licence}\n" for name, licence in files.items()))
        for folder, text in records.items():
            self.write(f"{record}/attribution/{folder}/qt_attribution.json", text)
            self.write(f"{record}/attribution/{folder}/LICENSE", f"The licence of {folder}\n")
        for name in ("options", "patches", "compiler", "config.summary", "debian-copyright",
                     "LICENSES/LGPL-3.0-only.txt", "LICENSES/GPL-3.0-only.txt"):
            self.write(f"{record}/{name}", name + "\n")
        self.write(f"{record}/qt6-base_6.4.2-1.dsc", "Source: qt6-base\nVersion: 6.4.2-1\n")

    def test_each_dll_names_the_records_of_the_code_it_holds(self):
        lgpl = "LicenseRef-Qt-Commercial OR LGPL-3.0-only OR GPL-2.0-only OR GPL-3.0-only"
        self.qt_build(
            {"bin/Qt6Core.dll": {"src/corelib/qfile.cpp": lgpl, "src/3rdparty/zlib/adler32.c": ""},
             "bin/Qt6Gui.dll": {"src/gui/qimage.cpp": lgpl, "src/gui/text/brg_endian.h": lgpl}},
            # A raw line break inside a string, as Qt writes them.
            {"src/3rdparty/zlib": '{"Id": "zlib", "Name": "zlib", "Version": "1.2.13",\n'
                                  ' "LicenseId": "Zlib", "LicenseFile": "LICENSE",\n'
                                  ' "Copyright": "Jean-loup Gailly\n Mark Adler"}',
             "src/3rdparty/sha3": '[{"Id": "sha3", "Name": "SHA-3", "Files": "brg_endian.h",'
                                  ' "LicenseId": "CC0-1.0 OR Apache-2.0", "LicenseFile": "LICENSE"}]'})
        package = self.package(qt_version="6.4.2", files=[])
        qt = notices.qt_component(package, [], {"Qt6Core.dll": "bin/Qt6Core.dll",
                                                "Qt6Gui.dll": "bin/Qt6Gui.dll"})
        self.assertEqual([(record["Id"], holders) for record, holders, _ in qt["third_party"]],
                         [("zlib", ["Qt6Core.dll"])])
        self.assertEqual(qt["licence_en"], "LGPL-3.0-only (Qt6Core.dll, Qt6Gui.dll)")
        self.assertEqual(qt["choices"], {lgpl: "LGPL-3.0-only"})
        with open(os.path.join(package.stage, "licenses/qt/third-party/zlib.txt")) as f:
            self.assertIn("The licence of src/3rdparty/zlib", f.read())

    def test_a_file_without_licence_has_one_from_elsewhere_or_stops_the_packing(self):
        """A file with no licence line of its own: Qt's own data, under Qt's
        licence; third-party code its record claims; or else a stop."""
        lgpl = notices.QT_OWN_LICENCE
        zlib = '{"Id": "zlib", "LicenseId": "Zlib", "LicenseFile": "LICENSE"}'
        sha3 = '[{"Id": "sha3_keccak", "Files": "KeccakSponge.c", "LicenseId": "CC0-1.0"}]'
        cases = {
            "Qt's pictures": ({"src/widgets/styles/images/up-16.png": "",
                               "src/plugins/platforms/windows/openglblacklists/default.json": ""},
                              "LGPL-3.0-only (Qt6Widgets.dll)"),
            # Not under Qt's licence for being beside its pictures.
            "a picture elsewhere": ({"src/widgets/styles/up-16.png": ""}, None),
            "a header of zlib's": ({"src/3rdparty/zlib/src/zlib.h": "", "src/a.cpp": lgpl},
                                   "LGPL-3.0-only (Qt6Widgets.dll)"),
            "a header of sha3's its record leaves out": (
                {"src/3rdparty/sha3/KeccakF-1600-int-set.h": "", "src/a.cpp": lgpl},
                "LGPL-3.0-only (Qt6Widgets.dll)"),
            "third-party code of no record": ({"src/3rdparty/easing/easing.cpp": "",
                                               "src/a.cpp": lgpl}, None),
        }
        scratch = self.root
        for case, (files, licence) in cases.items():
            with self.subTest(case=case):
                self.root = os.path.join(scratch, case)
                self.qt_build({"bin/Qt6Widgets.dll": files},
                              {"src/3rdparty/zlib": zlib, "src/3rdparty/sha3": sha3})
                package = self.package(qt_version="6.4.2", files=[])
                if licence:
                    qt = notices.qt_component(package, [], {"Qt6Widgets.dll": "bin/Qt6Widgets.dll"})
                    self.assertEqual(qt["licence_en"], licence)
                else:
                    with stops(self, next(iter(files)), "Qt6Widgets.dll"):
                        notices.qt_component(package, [], {"Qt6Widgets.dll": "bin/Qt6Widgets.dll"})

    def test_an_unreadable_record_stops_the_packing(self):
        cases = {"no file and licence": ({"bin/Qt6Core.dll": "src/a.cpp\tMIT\nsrc/b.cpp\n"},
                                         {}, "Qt6Core.dll.txt:2"),
                 "broken attribution": ({"bin/Qt6Core.dll": {"src/a.cpp": "MIT"}},
                                        {"src/3rdparty/x": '{"Id": "x",'}, "3rdparty/x/qt_attribution.json")}
        scratch = self.root
        for case, (compiled, records, named) in cases.items():
            with self.subTest(case=case):
                self.root = os.path.join(scratch, case)
                self.qt_build(compiled, records)
                with stops(self, named):
                    notices.qt_component(self.package(qt_version="6.4.2", files=[]), [],
                                         {"Qt6Core.dll": "bin/Qt6Core.dll"})


class OwnLicence(Fixture):
    """The program's licence, from its Debian copyright file."""

    def test_the_licence_of_every_file_and_its_text(self):
        copyright_file = self.write("source/copyright", """\
            Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/

            Files: *
            Copyright: 2026 Someone
            License: GPL-3.0-or-later

            Files: data.xml
            License: CC0-1.0
            """)
        self.write("source/LICENSES/GPL-3.0-or-later.txt", "GPL\n")
        self.assertEqual(notices.own_licence(copyright_file), "GPL-3.0-or-later")
        package = self.package(copyright=copyright_file)
        self.assertEqual(notices.write_own_licence(package, "GPL-3.0-or-later"),
                         ["licenses/velmora/copyright.txt", "licenses/velmora/GPL-3.0-or-later.txt"])

    def test_no_licence_for_every_file_stops_the_packing(self):
        copyright_file = self.write("source/copyright", "Files: data.xml\nLicense: CC0-1.0\n")
        with stops(self, copyright_file):
            notices.own_licence(copyright_file)


if __name__ == "__main__":
    unittest.main()
