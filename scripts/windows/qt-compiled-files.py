#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

"""Records, for each DLL and static library a Qt build made, the files of Qt's
source tree that went into it: the sources compiled, every header they
included (from ninja's dependency log), and the files its generated sources
were made from (the pictures and data rcc builds in).

    qt-compiled-files.py <Qt's build folder> <Qt's source folder> <output folder>

writes <output folder>/<the library's path in the build>.txt, a line a file:
its path relative to the source folder, a tab and the licence its
SPDX-License-Identifier line names, if it has one. scripts/windows/notices.py
reads them to tell which licences and which third-party code each shipped DLL
holds, and what a program holds that links one of the static libraries (Qt's
entry point). The walk stops at other DLLs and programs: a DLL that links
Qt6Core.dll does not hold Core's code. What CMake generates while it
configures is not seen here; in Qt 6.4 that is the built-in MIME database,
which scripts/windows/qt.sh leaves out.
"""
import os
import subprocess
import sys

build, source, output = (os.path.realpath(path) for path in sys.argv[1:4])


def ninja(*arguments):
    return subprocess.run(["ninja", "-C", build, "-t", *arguments], check=True,
                          capture_output=True, text=True).stdout


def query(targets):
    """The rule and the inputs (explicit and implicit, not order-only) of each target."""
    edges = {}
    text = ninja("query", *targets) if targets else ""
    target, section = None, None
    for line in text.splitlines():
        if not line.startswith(" "):
            target, section = line.rstrip(":"), None
            edges[target] = ("", [])
        elif line.startswith("  input: "):
            section = "input"
            edges[target] = (line.split(": ", 1)[1], [])
        elif line.startswith("  outputs:"):
            section = "outputs"
        elif section == "input":
            name = line.strip()
            if not name.startswith("|| "):
                edges[target][1].append(name.removeprefix("| "))
    return edges


def compile_dependencies():
    """Every object's dependencies, as ninja's log of the compiler's depfiles holds them."""
    deps, current = {}, None
    for line in ninja("deps").splitlines():
        if not line.strip():
            continue
        if not line.startswith(" "):
            current = line.split(": #deps", 1)[0]
            deps[current] = []
        else:
            deps[current].append(line.strip())
    return deps


def linked_files(dll, deps, made):
    """The files that reach the DLL, walking its inputs down to other DLLs."""
    seen, layer = set(), [dll]
    while layer:
        seen.update(layer)
        edges = query(layer)
        layer = []
        for target, (rule, inputs) in edges.items():
            # Another module's import library or a tool: its code is not in this DLL.
            if target != dll and "_LINKER__" in rule and "STATIC_LIBRARY" not in rule:
                continue
            for name in inputs + deps.get(target, []):
                if name not in seen:
                    seen.add(name)
                    # What the build made has inputs of its own; other files are leaves.
                    if name in made:
                        layer.append(name)
    return seen


def spdx_licence(path):
    with open(path, encoding="utf-8", errors="replace") as text:
        for _, line in zip(range(40), text):
            if "SPDX-License-Identifier:" in line:
                expression = line.split("SPDX-License-Identifier:", 1)[1]
                return expression.replace("*/", "").replace("-->", "").strip()
    return ""


def in_source_tree(names):
    files = set()
    for name in names:
        path = os.path.normpath(os.path.join(build, name))
        if path.startswith(source + "/"):
            files.add(os.path.relpath(path, source))
    return sorted(files)


rules = dict(line.split(": ", 1) for line in ninja("targets", "all").splitlines())
made = set(rules)
deps = compile_dependencies()
# The DLLs and static libraries in their folders (bin/, lib/, plugins/...);
# the bare names are aliases, and a DLL's import library is the DLL's.
libraries = [name for name, rule in rules.items() if "/" in name and (
    name.endswith(".dll") or (name.endswith(".a") and "STATIC_LIBRARY_LINKER" in rule))]
for dll in sorted(libraries):
    record = os.path.join(output, dll + ".txt")
    os.makedirs(os.path.dirname(record), exist_ok=True)
    with open(record, "w", encoding="utf-8") as out:
        for name in in_source_tree(linked_files(dll, deps, made)):
            out.write(f"{name}\t{spdx_licence(os.path.join(source, name))}\n")
    print(f"{dll}: its files from the source tree in {record}")
