#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the notices of the Windows package into its staged folder:
licenses.txt, which names, for every shipped file, where it came from, its
version and its licence, and the folder licenses\\ with the texts; and the
list of the Debian source packages that go into the sources archive.

    notices.py <package.json> <staged folder> <source list to write>

package.json (packaging/windows/CMakeLists.txt) lists each shipped file with
the file it was copied from. Every file must come from a place this knows:
the program's own build or sources; the Qt for Windows that
scripts/windows/qt.sh built, whose record (source/ in Qt's folder) says which
source files went into each DLL, so the third-party notices of a DLL are those
of Qt's attribution records whose files it holds, by their paths in Qt's
source tree; or a Debian package, whose copyright file and version dpkg
gives. Programs and DLLs built with MinGW-w64 also hold its start-up code and
parts of GCC's runtime, linked in; those packages are named too. Whatever it
cannot learn of a shipped file stops it, with a message naming the file.

The source list holds, a line each, "<source package> <version>": Qt's, every
Debian package's named in the notices, and what they were built with.
"""
import fnmatch
import glob
import json
import os
import re
import shutil
import subprocess
import sys

# It runs from the source tree: no compiled copy of spdx.py is left there.
sys.dont_write_bytecode = True
import spdx  # noqa: E402


class PackingError(Exception):
    """What could not be learnt of a shipped file: the packing stops."""


def fail(message):
    raise PackingError(message)


class Package:
    """package.json's facts, and the places the notices are written from and to."""

    def __init__(self, facts, stage):
        self.facts = facts
        self.stage = stage
        self.licenses = os.path.join(stage, "licenses")
        self.qt_prefix = os.path.realpath(facts["qt"])
        self.qt_record = os.path.join(self.qt_prefix, "source")
        self.build = os.path.realpath(facts["build"])
        self.sources = os.path.realpath(facts["source"])


def windows(path):
    return path.replace("/", "\\")


def run(command, about):
    """A command's output; it must succeed, as it tells something of `about`."""
    try:
        result = subprocess.run(command, capture_output=True, text=True)
    except OSError as error:
        fail(f"{about}: cannot run {command[0]}: {error}")
    if result.returncode != 0:
        said = result.stderr.strip() or f"exit status {result.returncode}"
        fail(f"{about}: {' '.join(command)} failed: {said}")
    return result.stdout.rstrip("\n")


def is_binary(name):
    return name.endswith((".exe", ".dll"))


def copy(package, source, destination):
    """Copies a text into the package, as a .txt file Windows opens."""
    if not os.path.isfile(source):
        fail(f"{source} is missing")
    if not destination.endswith(".txt"):
        destination += ".txt"
    os.makedirs(os.path.dirname(destination), exist_ok=True)
    shutil.copyfile(source, destination)
    return os.path.relpath(destination, package.stage)


# --- The program's own --------------------------------------------------------

def own_licence(copyright_file):
    """The licence expression of the copyright file's "Files: *" paragraph."""
    with open(copyright_file, encoding="utf-8") as f:
        found = re.search(r"^Files: \*\n(?:\S[^\n]*\n)*?License: (\S[^\n]*)$", f.read(), re.M)
    if not found:
        fail(f"{copyright_file} names no licence for Files: *")
    return found.group(1).strip()


def write_own_licence(package, licence):
    """The copyright file and the text of each licence it names for the program."""
    folder = os.path.join(package.licenses, "velmora")
    texts = [copy(package, package.facts["copyright"], os.path.join(folder, "copyright"))]
    for leaf in spdx.leaves(spdx.parse(licence)):
        for name in spdx.licence_ids(leaf):
            texts.append(copy(package, os.path.join(package.sources, "LICENSES", name + ".txt"),
                              os.path.join(folder, name)))
    return texts


# --- Debian packages ---------------------------------------------------------

def debian_package(path, about):
    """The one Debian package that installed the file, known by its real path
    or by the path given."""
    if not os.path.isabs(path):
        fail(f"{about}: {path} is not a path dpkg can look up")
    for candidate in dict.fromkeys((os.path.realpath(path), path)):
        # dpkg -S fails for a file no package holds: that is an answer too.
        try:
            said = subprocess.run(["dpkg", "-S", candidate], capture_output=True, text=True).stdout
        except OSError as error:
            fail(f"{about}: cannot run dpkg: {error}")
        owners = [line.rsplit(": ", 1)[0] for line in said.splitlines()
                  if line.endswith(": " + candidate) and not line.startswith("diversion by ")]
        if len(owners) > 1 or any("," in owner for owner in owners):
            fail(f"{about}: more than one Debian package holds {candidate}: {'; '.join(owners)}")
        if owners:
            return owners[0].split(":")[0]
    fail(f"{about}: no Debian package holds {path}")


def built_using(field, about):
    """The source packages and versions a Built-Using field names."""
    sources = []
    for item in filter(None, (part.strip() for part in field.split(","))):
        found = re.fullmatch(r"(\S+) \(= (\S+)\)", item)
        if not found:
            fail(f"{about}: cannot read Built-Using: {field}")
        sources.append(found.groups())
    return sources


def debian_facts(name, about):
    """The version of a Debian package, its source package and version, and
    the sources it was built with."""
    fields = run(["dpkg-query", "-W", "-f",
                  "${Version}\t${source:Package}\t${source:Version}\t${Built-Using}", name],
                 f"{about}: Debian package {name}").split("\t")
    if len(fields) != 4 or not all(fields[:3]):
        fail(f"{about}: dpkg-query gives no version and source of {name}")
    version, source, source_version, using = fields
    return {"version": version, "source": source, "source_version": source_version,
            "built_using": built_using(using, f"{about}: Debian package {name}")}


def write_debian_licence(package, source_package, names):
    """The copyright files of the packages and the common licence texts they name."""
    folder = os.path.join(package.licenses, source_package)
    texts = []
    for name in names:
        copyright_file = f"/usr/share/doc/{name}/copyright"
        target = "copyright" if len(names) == 1 else f"copyright-{name}"
        texts.append(copy(package, copyright_file, os.path.join(folder, target)))
        with open(copyright_file, encoding="utf-8", errors="replace") as f:
            named = set(re.findall(r"/usr/share/common-licenses/([A-Za-z0-9.+_-]*[A-Za-z0-9+_-])",
                                   f.read()))
        # Each text once, by the name of the file a short name may link to.
        for path in sorted({os.path.realpath(f"/usr/share/common-licenses/{licence}")
                            for licence in named}):
            if os.path.isfile(path):
                texts.append(copy(package, path, os.path.join(folder, os.path.basename(path))))
    return sorted(set(texts))


# --- Qt ----------------------------------------------------------------------

def qt_files(package, library):
    """What the record of the build says went into one of Qt's libraries: each
    file by its path in Qt's source tree, with its SPDX licence expression."""
    record = os.path.join(package.qt_record, "compiled", library + ".txt")
    if not os.path.isfile(record):
        fail(f"no record of what went into Qt's {library} ({record}); "
             "it comes from scripts/windows/qt.sh")
    files = {}
    with open(record, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            name, tab, licence = line.rstrip("\n").partition("\t")
            if not tab:
                fail(f"{record}:{number}: not a file and its licence: {line.strip()!r}")
            files[name] = licence
    if not files:
        fail(f"{record} names no file that went into Qt's {library}")
    return files


def static_qt_libraries(package, program):
    """Qt's static libraries (not a DLL's import library) that the program
    links, by ninja's record of its inputs."""
    query = run(["ninja", "-C", package.build, "-t", "query", os.path.relpath(program, package.build)],
                f"{program}: what it was linked from")
    if "\n  input: " not in query:
        fail(f"{program}: ninja names no inputs: {query}")
    libraries = []
    for line in query.split("\n  outputs:")[0].splitlines():
        name = os.path.realpath(os.path.join(package.build, line.strip().removeprefix("| ")))
        if name.startswith(package.qt_prefix + "/") and name.endswith(".a"):
            stem = os.path.basename(name)[len("lib"):-len(".a")]
            if not os.path.exists(os.path.join(package.qt_prefix, "bin", stem + ".dll")):
                libraries.append(os.path.relpath(name, package.qt_prefix))
    return libraries


def attribution_records(package):
    records = []
    root = os.path.join(package.qt_record, "attribution")
    for path in sorted(glob.glob(os.path.join(root, "**", "qt_attribution.json"), recursive=True)):
        try:
            with open(path, encoding="utf-8") as f:
                # Qt's records hold raw line breaks inside strings.
                data = json.load(f, strict=False)
        except (OSError, ValueError) as error:
            fail(f"{path}: {error}")
        for record in data if isinstance(data, list) else [data]:
            if not isinstance(record, dict) or not record.get("Id"):
                fail(f"{path}: a record without an Id")
            record["folder"] = os.path.relpath(os.path.dirname(path), root)
            records.append(record)
    if not records:
        fail(f"no attribution records of Qt's in {root}")
    return records


def named_files(record):
    """The files a record names: a list, or a string of names between spaces
    or commas."""
    names = record.get("Files") or []
    names = names if isinstance(names, list) else re.split(r"[\s,]+", names)
    return [name for name in names if name]


# What Qt's generators in util/ write, and where: the data the module compiles in.
GENERATED = {"util/gradientgen": ["src/gui/painting/webgradients.cpp"]}
HEADERS = (".h", ".hpp", ".hh")
# Files of Qt's that carry no licence line and that no attribution record
# claims. Qt's own pictures and data of a module are under the module's
# licence, as Debian's copyright file ("Files: *") and later Qt releases,
# which write it for them, say.
QT_OWN_UNMARKED = ("src/widgets/styles/images/*.png", "src/widgets/dialogs/images/*.png",
                   "src/plugins/platforms/windows/images/*.png",
                   "src/plugins/platforms/windows/openglblacklists/*.json",
                   "src/gui/painting/shaders/*.qsb", "src/gui/painting/qpdfa_metadata.xml")
QT_OWN_LICENCE = "LicenseRef-Qt-Commercial OR LGPL-3.0-only OR GPL-2.0-only OR GPL-3.0-only"
# Headers of third-party code that its record leaves out of the files it names.
UNNAMED = {"src/3rdparty/sha3/KeccakF-1600-int-set.h": "sha3_keccak",
           "src/3rdparty/sha3/KeccakF-1600-opt64-settings.h": "sha3_keccak"}


def whole_folder(record):
    return not (record.get("Path") or named_files(record))


def claims(record, name):
    """Whether a file, by its path in Qt's source tree, is of the code or data
    a record describes: the path it names, or the files it names in its
    folder, or else any file of its folder; for a generator's, what it writes."""
    folder = record["folder"]
    if folder.split("/")[0] == "util":
        if folder not in GENERATED:
            fail(f"Qt's record {record['Id']} ({folder}): what its generator writes is not known")
        return name in GENERATED[folder]
    if record.get("Path"):
        path = os.path.normpath(os.path.join(folder, record["Path"]))
        return name == path or name.startswith(path + "/")
    if named_files(record):
        return name in {os.path.normpath(os.path.join(folder, n)) for n in named_files(record)}
    return name.startswith(folder + "/")


def holds(record, files):
    """Whether the code or data a record describes went into a library, the
    paths of whose files, in Qt's source tree, are given: a file it claims,
    not a header merely read where it takes in its whole folder."""
    return any(claims(record, name) and not (whole_folder(record) and name.endswith(HEADERS))
               for name in files)


def with_licences(files, records, library):
    """The files of a library with the licence expression of each: its own,
    Qt's for Qt's own unmarked data, or none for third-party code whose
    attribution record gives its notice. Any other file stops the packing."""
    ids = {record["Id"] for record in records}
    licensed = {}
    for name, expression in files.items():
        if not expression and any(fnmatch.fnmatchcase(name, own) for own in QT_OWN_UNMARKED):
            expression = QT_OWN_LICENCE
        elif not expression and not (UNNAMED.get(name) in ids
                                     or any(claims(record, name) for record in records)):
            fail(f"Qt's {name}, in {library}, has no licence line, "
                 "and no attribution record of Qt's claims it")
        licensed[name] = expression
    return licensed


def chosen_licences(files):
    """The licences of Qt's files, given by path with their SPDX expressions,
    once each choice an expression offers is made (spdx.choose): the licence
    and exception names, and each expression that offered a choice mapped to
    the one taken. A file with no expression of its own is third-party code,
    whose notice its attribution record gives."""
    ids, choices = set(), {}
    for name, expression in sorted(files.items()):
        if not expression:
            continue
        try:
            for leaf in spdx.choose(spdx.parse(expression), choices):
                ids.update(spdx.licence_ids(leaf))
        except spdx.ExpressionError as error:
            fail(f"Qt's {name}: licence {expression!r}: {error}")
    return ids, choices


def licence_texts(package, ids):
    """The texts of the licences, the GPL version 3 with the LGPL version 3,
    which is written as additions to it."""
    ids = set(ids) | ({"GPL-3.0-only"} if "LGPL-3.0-only" in ids else set())
    return [copy(package, os.path.join(package.qt_record, "LICENSES", i + ".txt"),
                 os.path.join(package.licenses, "qt", i))
            for i in sorted(ids)]


def write_attribution(package, record):
    folder = os.path.join(package.qt_record, "attribution", record["folder"])
    lines = [record.get("Name", record["Id"])]
    for key, label in (("Version", "Version"), ("Homepage", "Homepage"),
                       ("QtUsage", "Use in Qt"), ("License", "License"),
                       ("LicenseId", "SPDX"), ("Copyright", "Copyright")):
        if record.get(key):
            lines.append(f"{label}: {record[key]}")
    files = record.get("LicenseFile") or []
    files = files if isinstance(files, list) else [files]
    copyright_file = record.get("CopyrightFile")
    for name in files + ([copyright_file] if copyright_file else []):
        path = os.path.normpath(os.path.join(folder, name))
        if not os.path.isfile(path):
            fail(f"Qt's record {record['Id']} names {name}, which is not in {folder}")
        with open(path, encoding="utf-8", errors="replace") as f:
            lines += ["", "-" * 72, f.read().rstrip()]
    target = os.path.join(package.licenses, "qt", "third-party", record["Id"] + ".txt")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return os.path.relpath(target, package.stage)


def record_licence(record):
    """A record's licence as written, and the one taken where it offers a
    choice; None for that where it offers none or is no SPDX expression."""
    written, choices = record.get("LicenseId") or record.get("License", ""), {}
    try:
        taken = spdx.choose(spdx.parse(written), choices)
    except spdx.ExpressionError:
        return written, None
    return written, " AND ".join(taken) if choices else None


def qt_source_facts(package):
    dsc = glob.glob(os.path.join(package.qt_record, "*.dsc"))
    if len(dsc) != 1:
        fail(f"no single .dsc in {package.qt_record}")
    with open(dsc[0], encoding="utf-8") as f:
        text = f.read()
    source = re.search(r"^Source: (\S+)", text, re.M)
    version = re.search(r"^Version: (\S+)", text, re.M)
    if not (source and version):
        fail(f"{dsc[0]} names no source package and version")
    return {"source": source.group(1), "source_version": version.group(1), "built_using": []}


def write_qt_build_record(package):
    folder = os.path.join(package.licenses, "qt", "build")
    paths = [copy(package, os.path.join(package.qt_record, name), os.path.join(folder, target))
             for name, target in (("options", "options"), ("patches", "patches"),
                                  ("compiler", "compiler"), ("config.summary", "config-summary"))]
    paths.append(copy(package, os.path.join(package.qt_record, "debian-copyright"),
                      os.path.join(package.licenses, "qt", "debian-copyright")))
    return paths


# --- The shipped files, by where they came from -------------------------------

def origins(package):
    program, qt, debian = [], {}, {}
    for name, source in package.facts["files"]:
        path = os.path.realpath(source)
        if path.startswith(package.qt_prefix + "/"):
            qt[name] = os.path.relpath(path, package.qt_prefix)
        elif path.startswith((package.build + "/", package.sources + "/")):
            program.append(name)
        else:
            owner = debian_package(source, f"{name}: where {source} came from")
            debian.setdefault(owner, []).append(name)
    return program, qt, debian


def linked_in_packages(package, names):
    """The Debian packages whose static code MinGW-w64 links into the given
    programs and DLLs: its start-up code, its C runtime extras and libgcc."""
    compiler = package.facts["compiler"]
    found = {}
    for name in names:
        startup = "crt2.o" if name.endswith(".exe") else "dllcrt2.o"
        about = f"{name}: what MinGW-w64 links into it"
        pieces = [run([compiler, f"-print-file-name={piece}"], about)
                  for piece in (startup, "libmingwex.a", "libmingw32.a")]
        pieces.append(run([compiler, "-print-libgcc-file-name"], about))
        for piece in pieces:
            owner = debian_package(piece, f"{piece}, which MinGW-w64 links into {name}")
            found.setdefault(owner, set()).add(name)
    return found


def own_component(package, program):
    licence = own_licence(package.facts["copyright"])
    return {
        "title": f"{package.facts['product']} {package.facts['version']}",
        "files": program,
        "licence_it": licence, "licence_en": licence,
        "texts": write_own_licence(package, licence),
        "own_source": package.facts["own_source"],
    }


def qt_component(package, program, qt):
    # What of Qt each shipped file holds: a DLL its own files, the program
    # those of the static libraries it links.
    held = {name: qt_files(package, library) for name, library in qt.items()}
    linked_qt = []
    for name in program:
        if is_binary(name):
            for library in static_qt_libraries(package, dict(package.facts["files"])[name]):
                held.setdefault(name, {}).update(qt_files(package, library))
                linked_qt.append(name)
    records = attribution_records(package)
    held = {name: with_licences(files, records, windows(name)) for name, files in held.items()}
    third_party = []
    for record in records:
        holders = sorted(name for name, files in held.items() if holds(record, files))
        if holders:
            third_party.append((record, holders, write_attribution(package, record)))
    # Each file's licences, the files that share them named together.
    by_licence, all_choices = {}, {}
    for name, files in sorted(held.items()):
        ids, choices = chosen_licences(files)
        all_choices.update(choices)
        by_licence.setdefault(" + ".join(sorted(ids)), []).append(windows(name))
    licence = "; ".join(f"{ids} ({', '.join(names)})" for ids, names in sorted(by_licence.items()))
    all_ids = {i for ids in by_licence for i in ids.split(" + ") if i}
    return {
        "title": f"Qt {package.facts['qt_version']}",
        "files": sorted(qt),
        "linked_into": sorted(set(linked_qt)),
        "licence_it": licence, "licence_en": licence,
        "choices": all_choices,
        "texts": licence_texts(package, all_ids) + write_qt_build_record(package),
        "source": qt_source_facts(package), "qt": True,
        "third_party": third_party,
    }


def debian_components(package, program, qt, debian):
    """Debian's packages, one component a source package."""
    linked = linked_in_packages(package, [name for name in program + list(qt) if is_binary(name)])
    by_source = {}
    for name in sorted(set(debian) | set(linked)):
        holders = sorted(set(debian.get(name, [])) | linked.get(name, set()))
        facts = debian_facts(name, ", ".join(holders))
        entry = by_source.setdefault(facts["source"], {"packages": [], "facts": facts})
        entry["packages"].append((name, facts["version"]))
    components = []
    for source, entry in sorted(by_source.items()):
        names = [name for name, _ in entry["packages"]]
        components.append({
            "title": source,
            "files": sorted(f for name in names for f in debian.get(name, [])),
            "linked_into": sorted({f for name in names for f in linked.get(name, ())}),
            "packages": entry["packages"],
            "licence_it": "quelle del file di copyright di Debian",
            "licence_en": "those of Debian's copyright file",
            "texts": write_debian_licence(package, source, names),
            "source": entry["facts"],
        })
    return components


def gather(package):
    program, qt, debian = origins(package)
    return ([own_component(package, program), qt_component(package, program, qt)]
            + debian_components(package, program, qt, debian))


def source_packages(components):
    """Each Debian source package the components name, with its version,
    and those they were built with."""
    found = set()
    for c in components:
        if c.get("source"):
            found.add((c["source"]["source"], c["source"]["source_version"]))
            found.update(c["source"]["built_using"])
    return sorted(found)


# --- licenses.txt ------------------------------------------------------------

def snapshot(source, version):
    return f"https://snapshot.debian.org/package/{source}/{version}/"


def render(package, components, italian):
    t = (lambda it, en: it) if italian else (lambda it, en: en)
    archive = package.facts["sources_archive"]
    out = []
    for c in components:
        out += ["", c["title"], "=" * len(c["title"])]
        if c["files"]:
            out.append(t("File: ", "Files: ") + ", ".join(windows(f) for f in c["files"]))
        if c.get("linked_into"):
            out.append(t("Collegato staticamente in: ", "Linked statically into: ")
                       + ", ".join(windows(f) for f in c["linked_into"]))
        if c.get("packages"):
            out.append(t("Pacchetti Debian: ", "Debian packages: ")
                       + ", ".join(f"{n} {v}" for n, v in c["packages"]))
        if c.get("own_source"):
            out.append(t(f"Sorgenti: la cartella {c['own_source']} dell'archivio {archive}",
                         f"Source: the folder {c['own_source']} of the archive {archive}"))
        if c.get("source"):
            s = c["source"]
            out.append(t("Sorgenti: pacchetto sorgente Debian ", "Source: Debian source package ")
                       + f"{s['source']} {s['source_version']} ({snapshot(s['source'], s['source_version'])})")
            for source, version in s["built_using"]:
                out.append(t("  compilato con i sorgenti di ", "  built with the sources of ")
                           + f"{source} {version} ({snapshot(source, version)})")
        if c.get("qt"):
            out += [t("  con le patch di Debian applicate (licenses\\qt\\build\\patches.txt), le opzioni di",
                      "  with Debian's patches applied (licenses\\qt\\build\\patches.txt), the options in"),
                    t("  licenses\\qt\\build\\options.txt e il compilatore di licenses\\qt\\build\\compiler.txt.",
                      "  licenses\\qt\\build\\options.txt and the compiler in licenses\\qt\\build\\compiler.txt."),
                    t("  Le DLL di Qt sono collegate dinamicamente: si possono sostituire con altre",
                      "  Qt's DLLs are linked dynamically: they can be replaced by others built"),
                    t("  compilate dagli stessi sorgenti, anche modificati.",
                      "  from the same sources, modified or not.")]
        out.append(t("Licenza: ", "Licence: ") + (c["licence_it"] if italian else c["licence_en"]))
        for offered, taken in sorted(c.get("choices", {}).items()):
            out.append(t(f"  tra {offered} si applica {taken}",
                         f"  of {offered}, {taken} applies"))
        out.append(t("Testi: ", "Texts: ") + ", ".join(windows(p) for p in c["texts"]))
        if c.get("third_party"):
            out.append(t("Codice di terzi contenuto in Qt, secondo i registri di attribuzione di Qt:",
                         "Third-party code inside Qt, by Qt's attribution records:"))
            for record, holders, text in c["third_party"]:
                version = f" {record['Version']}" if record.get("Version") else ""
                written, taken = record_licence(record)
                licence = written + (t(f", si applica {taken}", f", {taken} applies") if taken else "")
                out.append(f"  - {record.get('Name', record['Id'])}{version} ({licence}), in "
                           + ", ".join(windows(h) for h in holders) + f": {windows(text)}")
    return out


def heading(package, components):
    own = components[0]
    # The program's texts: its copyright file, then its licences'.
    licence = f"{own['licence_en']} ({', '.join(windows(p) for p in own['texts'][1:])})"
    archive = package.facts["sources_archive"]
    italian = [
        f"{package.facts['product']} {package.facts['version']} per Windows",
        "",
        f"{package.facts['product']} è software libero: lo si può ridistribuire e modificare",
        f"secondo i termini della sua licenza, {licence}.",
        "È distribuito senza alcuna garanzia.",
        "",
        "Il programma è distribuito con componenti di terzi, ciascuno con la propria",
        "licenza. Per ogni componente: i file che lo contengono, la versione, la",
        "licenza, i testi (nella cartella licenses) e il pacchetto sorgente di Debian",
        f"da cui viene. L'archivio {archive}, pubblicato accanto",
        "all'installazione, contiene i sorgenti del programma e ognuno di quei",
        "pacchetti sorgente.",
    ]
    english = [
        "", "", "English",
        "=======",
        f"{package.facts['product']} is free software: you can redistribute it and/or modify it",
        f"under the terms of its licence, {licence}.",
        "It comes with no warranty.",
        "",
        "The program comes with third-party components, each under its own licence.",
        "For each: the files that hold it, its version, its licence, the texts (in",
        "the folder licenses) and the Debian source package it comes from. The",
        f"archive {archive}, published beside the installer, holds",
        "the program's source and each of those source packages.",
    ]
    return italian, english


def write_notices(package, source_list):
    if os.path.exists(package.licenses):
        shutil.rmtree(package.licenses)
    components = gather(package)
    shipped = {name for name, _ in package.facts["files"]}
    covered = set()
    for c in components:
        covered |= set(c["files"])
    if shipped - covered:
        fail(f"no notice for {', '.join(sorted(shipped - covered))}")
    italian, english = heading(package, components)
    text = (italian + render(package, components, True)
            + english + render(package, components, False))
    with open(os.path.join(package.stage, "licenses.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(text) + "\n")
    with open(source_list, "w", encoding="utf-8") as f:
        f.writelines(f"{source} {version}\n" for source, version in source_packages(components))
    print(f"notices.py: {len(shipped)} files, notices of {len(components)} components "
          f"and {sum(len(c.get('third_party', [])) for c in components)} third-party records of Qt")


def main(arguments):
    if len(arguments) != 3:
        sys.exit("usage: notices.py <package.json> <staged folder> <source list to write>")
    package_json, stage, source_list = arguments
    with open(package_json, encoding="utf-8") as f:
        package = Package(json.load(f), stage)
    try:
        write_notices(package, source_list)
    except PackingError as error:
        sys.exit(f"notices.py: {error}")


if __name__ == "__main__":
    main(sys.argv[1:])
