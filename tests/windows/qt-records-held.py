#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

"""Prints which of Qt's attribution records describe code that went into
each of the given libraries of the Qt for Windows scripts/windows/qt.sh
built, a line each: the library, a tab and the record's Id.

    qt-records-held.py <Qt's folder> <library, as a path in it>...

The truth that tests/windows/check-notices.sh holds the notices to, worked
out from the build's record (source/compiled/), file by file: a file that
went in is claimed by each record whose scope takes in its path in Qt's
source tree: the record's Path, else the files it names, else any source
(not a header) of its folder. A record of a generator in util/ claims the
files named after the data it names (webgradients.css: webgradients.cpp).
"""
import glob
import json
import os
import re
import sys

HEADERS = (".h", ".hpp", ".hh")


def stem(path):
    return os.path.splitext(os.path.basename(path))[0]


def records(qt):
    root = os.path.join(qt, "source", "attribution")
    for path in sorted(glob.glob(os.path.join(root, "**", "qt_attribution.json"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            data = json.load(f, strict=False)
        folder = os.path.relpath(os.path.dirname(path), root)
        for record in data if isinstance(data, list) else [data]:
            yield folder, record


def claims(folder, record, name):
    files = record.get("Files") or []
    named = [os.path.normpath(os.path.join(folder, part))
             for part in (files if isinstance(files, list) else re.split(r"[\s,]+", files)) if part]
    if folder.startswith("util/"):
        return stem(name) in {stem(path) for path in named}
    if record.get("Path"):
        path = os.path.normpath(os.path.join(folder, record["Path"]))
        return name == path or name.startswith(path + "/")
    if named:
        return name in named
    return name.startswith(folder + "/") and not name.endswith(HEADERS)


def compiled(qt, library):
    with open(os.path.join(qt, "source", "compiled", library + ".txt"), encoding="utf-8") as f:
        return [line.split("\t", 1)[0] for line in f if line.strip()]


def main(qt, libraries):
    known = list(records(qt))
    for library in libraries:
        files = compiled(qt, library)
        for record_id in sorted({record["Id"] for folder, record in known
                                 for name in files if claims(folder, record, name)}):
            print(f"{library}\t{record_id}")


main(sys.argv[1], sys.argv[2:])
