#!/usr/bin/env python3
"""Writes the notices of the Windows package into its staged folder:
licenses.txt, which names, for every shipped file, where it came from, its
version and its licence, and the folder licenses\\ with the texts.

    notices.py <package.json> <staged folder>

package.json (packaging/windows/CMakeLists.txt) lists each shipped file with
the file it was copied from. Every file must come from a place this knows, or
it stops: the program's own build or sources; the Qt for Windows that
scripts/windows/qt.sh built, whose record (source/ in Qt's folder) says which
source files went into each DLL, so the third-party notices of a DLL are those
of Qt's attribution records whose code it holds; or a Debian package, whose
copyright file and version dpkg gives. Programs and DLLs built with MinGW-w64
also hold its start-up code and parts of GCC's runtime, linked in; those
packages are named too.
"""
import glob
import json
import os
import re
import shutil
import subprocess
import sys

with open(sys.argv[1], encoding="utf-8") as f:
    package = json.load(f)
stage = sys.argv[2]
licenses = os.path.join(stage, "licenses")
qt_prefix = os.path.realpath(package["qt"])
qt_record = os.path.join(qt_prefix, "source")
build = os.path.realpath(package["build"])
sources = os.path.realpath(package["source"])


def fail(message):
    sys.exit(f"notices.py: {message}")


def windows(path):
    return path.replace("/", "\\")


def output(*command):
    result = subprocess.run(command, capture_output=True, text=True)
    return result.stdout.rstrip("\n") if result.returncode == 0 else None


def is_binary(name):
    return name.endswith((".exe", ".dll"))


def copy(source, destination):
    """Copies a text into the package, as a .txt file Windows opens."""
    if not os.path.isfile(source):
        fail(f"{source} is missing")
    if not destination.endswith(".txt"):
        destination += ".txt"
    os.makedirs(os.path.dirname(destination), exist_ok=True)
    shutil.copyfile(source, destination)
    return os.path.relpath(destination, stage)


# --- Debian packages ---------------------------------------------------------

def debian_package(path):
    found = output("dpkg", "-S", os.path.realpath(path)) or output("dpkg", "-S", path)
    return found.split(":")[0] if found else None


def debian_facts(name):
    fields = output("dpkg-query", "-W", "-f",
                    "${Version}\t${source:Package}\t${source:Version}\t${Built-Using}", name)
    version, source, source_version, built_using = fields.split("\t")
    return {"version": version, "source": source, "source_version": source_version,
            "built_using": built_using}


def write_debian_licence(source_package, names):
    """The copyright files of the packages and the common licence texts they name."""
    folder = os.path.join(licenses, source_package)
    texts = []
    for name in names:
        copyright_file = f"/usr/share/doc/{name}/copyright"
        target = "copyright" if len(names) == 1 else f"copyright-{name}"
        texts.append(copy(copyright_file, os.path.join(folder, target)))
        with open(copyright_file, encoding="utf-8", errors="replace") as f:
            named = set(re.findall(r"/usr/share/common-licenses/([A-Za-z0-9.+_-]*[A-Za-z0-9+_-])", f.read()))
        # Each text once, by the name of the file a short name may link to.
        for path in sorted({os.path.realpath(f"/usr/share/common-licenses/{licence}")
                            for licence in named}):
            if os.path.isfile(path):
                texts.append(copy(path, os.path.join(folder, os.path.basename(path))))
    return sorted(set(texts))


# --- Qt ----------------------------------------------------------------------

def qt_files(library):
    """What the record of the build says went into one of Qt's libraries."""
    record = os.path.join(qt_record, "compiled", library + ".txt")
    if not os.path.isfile(record):
        fail(f"no record of what went into Qt's {library} ({record}); "
             "it comes from scripts/windows/qt.sh")
    with open(record, encoding="utf-8") as f:
        return dict(line.rstrip("\n").split("\t", 1) for line in f if line.strip())


def static_qt_libraries(program):
    """Qt's static libraries (not a DLL's import library) that the program links."""
    query = output("ninja", "-C", build, "-t", "query", os.path.relpath(program, build)) or ""
    libraries = []
    for line in query.split("outputs:")[0].splitlines():
        name = os.path.realpath(os.path.join(build, line.strip().removeprefix("| ")))
        if name.startswith(qt_prefix + "/") and name.endswith(".a"):
            stem = os.path.basename(name)[len("lib"):-len(".a")]
            if not os.path.exists(os.path.join(qt_prefix, "bin", stem + ".dll")):
                libraries.append(os.path.relpath(name, qt_prefix))
    return libraries


def attribution_records():
    records = []
    root = os.path.join(qt_record, "attribution")
    for path in sorted(glob.glob(os.path.join(root, "**", "qt_attribution.json"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            # Qt's records hold raw line breaks inside strings.
            data = json.load(f, strict=False)
        for record in data if isinstance(data, list) else [data]:
            record["folder"] = os.path.relpath(os.path.dirname(path), root)
            records.append(record)
    return records


def named_files(record):
    names = record.get("Files", "") or ""
    return [name for name in re.split(r"[\s,]+", names) if name]


def holds(record, files, library):
    """Whether the code or data a record describes went into the library."""
    folder = record["folder"]
    # Generators in util/ write their data into the module the record names.
    if folder.split("/")[0] == "util":
        module = record.get("QDocModule", "").removeprefix("qt")
        return os.path.basename(library).lower() == f"qt6{module}.dll"
    if record.get("Path"):
        path = os.path.normpath(os.path.join(folder, record["Path"]))
        return any(name == path or name.startswith(path + "/") for name in files)
    if named_files(record):
        for name in named_files(record):
            here = os.path.normpath(os.path.join(folder, name))
            if here in files or any(f.endswith("/" + name) for f in files):
                return True
        return False
    # The whole folder: some source of it compiled in, not a header merely read.
    return any(name.startswith(folder + "/") and not name.endswith((".h", ".hpp", ".hh"))
               for name in files)


def chosen_licences(expressions):
    """Qt's own files offer a choice; the LGPL version 3 is taken where offered.
    Other files' licences are all taken, Qt's commercial one left out."""
    chosen = set()
    for expression in expressions:
        ids = set(re.findall(r"[A-Za-z0-9.+-]+", expression)) - {"OR", "AND", "WITH"}
        if "LGPL-3.0-only" in ids:
            chosen.add("LGPL-3.0-only")
        else:
            chosen |= {i for i in ids if i != "LicenseRef-Qt-Commercial"}
    return chosen


def licence_texts(ids):
    """The texts of the licences, the GPL version 3 with the LGPL version 3,
    which is written as additions to it."""
    ids = set(ids) | ({"GPL-3.0-only"} if "LGPL-3.0-only" in ids else set())
    return [copy(os.path.join(qt_record, "LICENSES", i + ".txt"), os.path.join(licenses, "qt", i))
            for i in sorted(ids)]


def write_attribution(record):
    folder = os.path.join(qt_record, "attribution", record["folder"])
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
    target = os.path.join(licenses, "qt", "third-party", record["Id"] + ".txt")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return os.path.relpath(target, stage)


def qt_source_facts():
    dsc = glob.glob(os.path.join(qt_record, "*.dsc"))
    if len(dsc) != 1:
        fail(f"no single .dsc in {qt_record}")
    with open(dsc[0], encoding="utf-8") as f:
        text = f.read()
    return {"source": re.search(r"^Source: (\S+)", text, re.M).group(1),
            "source_version": re.search(r"^Version: (\S+)", text, re.M).group(1),
            "dsc": dsc[0]}


def write_qt_build_record():
    folder = os.path.join(licenses, "qt", "build")
    paths = [copy(os.path.join(qt_record, name), os.path.join(folder, target))
             for name, target in (("options", "options"), ("patches", "patches"),
                                  ("compiler", "compiler"), ("config.summary", "config-summary"))]
    paths.append(copy(os.path.join(qt_record, "debian-copyright"),
                      os.path.join(licenses, "qt", "debian-copyright")))
    return paths


# --- The shipped files, by where they came from -------------------------------

def origins():
    program, qt, debian = [], {}, {}
    for name, source in package["files"]:
        path = os.path.realpath(source)
        if path.startswith(qt_prefix + "/"):
            qt[name] = os.path.relpath(path, qt_prefix)
        elif path.startswith((build + "/", sources + "/")):
            program.append(name)
        else:
            owner = debian_package(source)
            if not owner:
                fail(f"{name}: no origin known for {source}")
            debian.setdefault(owner, []).append(name)
    return program, qt, debian


def linked_in_packages(names):
    """The Debian packages whose static code MinGW-w64 links into the given
    programs and DLLs: its start-up code, its C runtime extras and libgcc."""
    compiler = package["compiler"]
    found = {}
    for name in names:
        startup = "crt2.o" if name.endswith(".exe") else "dllcrt2.o"
        pieces = [output(compiler, f"-print-file-name={piece}")
                  for piece in (startup, "libmingwex.a", "libmingw32.a")]
        pieces.append(output(compiler, "-print-libgcc-file-name"))
        for piece in pieces:
            owner = debian_package(piece) if piece else None
            if not owner:
                fail(f"no Debian package holds {piece}, which MinGW-w64 links into {name}")
            found.setdefault(owner, set()).add(name)
    return found


def gather():
    program, qt, debian = origins()
    components = []

    with open(package["copyright"], encoding="utf-8") as f:
        own_licence = re.search(r"^License: (.+)$", f.read(), re.M).group(1)
    components.append({
        "title": f"{package['product']} {package['version']}",
        "files": program,
        "licence_it": own_licence, "licence_en": own_licence,
        "texts": [copy(package["copyright"], os.path.join(licenses, "velmora", "copyright"))],
    })

    # What of Qt each shipped file holds: a DLL its own files, the program
    # those of the static libraries it links.
    held = {name: qt_files(library) for name, library in qt.items()}
    linked_qt = []
    for name in program:
        if is_binary(name):
            for library in static_qt_libraries(dict(package["files"])[name]):
                held.setdefault(name, {}).update(qt_files(library))
                linked_qt.append(name)
    third_party = []
    for record in attribution_records():
        holders = sorted(name for name, files in held.items()
                         if holds(record, files, qt.get(name, name)))
        if holders:
            third_party.append((record, holders, write_attribution(record)))
    # Each file's licences, the files that share them named together.
    by_licence = {}
    for name, files in sorted(held.items()):
        ids = " + ".join(sorted(chosen_licences({spdx for spdx in files.values() if spdx})))
        by_licence.setdefault(ids, []).append(windows(name))
    licence = "; ".join(f"{ids} ({', '.join(names)})" for ids, names in sorted(by_licence.items()))
    all_ids = {i for ids in by_licence for i in ids.split(" + ") if i}
    components.append({
        "title": f"Qt {package['qt_version']}",
        "files": sorted(qt),
        "linked_into": sorted(set(linked_qt)),
        "licence_it": licence, "licence_en": licence,
        "texts": licence_texts(all_ids) + write_qt_build_record(),
        "source": qt_source_facts(), "qt": True,
        "third_party": third_party,
    })

    # Debian's packages, one entry a source package.
    linked = linked_in_packages([name for name in list(program) + list(qt) if is_binary(name)])
    by_source = {}
    for name in sorted(set(debian) | set(linked)):
        facts = debian_facts(name)
        entry = by_source.setdefault(facts["source"], {"packages": [], "facts": facts})
        entry["packages"].append((name, facts["version"]))
    for source, entry in sorted(by_source.items()):
        names = [name for name, _ in entry["packages"]]
        components.append({
            "title": source,
            "files": sorted(f for name in names for f in debian.get(name, [])),
            "linked_into": sorted({f for name in names for f in linked.get(name, ())}),
            "packages": entry["packages"],
            "licence_it": "quelle del file di copyright di Debian",
            "licence_en": "those of Debian's copyright file",
            "texts": write_debian_licence(source, names),
            "source": entry["facts"],
        })
    return components


# --- licenses.txt ------------------------------------------------------------

def snapshot(facts):
    return f"https://snapshot.debian.org/package/{facts['source']}/{facts['source_version']}/"


def render(components, italian):
    t = (lambda it, en: it) if italian else (lambda it, en: en)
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
        if c.get("source"):
            s = c["source"]
            out.append(t("Sorgenti: pacchetto sorgente Debian ", "Source: Debian source package ")
                       + f"{s['source']} {s['source_version']} ({snapshot(s)})")
            if s.get("built_using"):
                out.append(t("  compilato con i sorgenti di: ", "  built with the sources of: ")
                           + s["built_using"])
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
        out.append(t("Testi: ", "Texts: ") + ", ".join(windows(p) for p in c["texts"]))
        if c.get("third_party"):
            out.append(t("Codice di terzi contenuto in Qt, secondo i registri di attribuzione di Qt:",
                         "Third-party code inside Qt, by Qt's attribution records:"))
            for record, holders, text in c["third_party"]:
                version = f" {record['Version']}" if record.get("Version") else ""
                licence = record.get("LicenseId") or record.get("License", "")
                out.append(f"  - {record.get('Name', record['Id'])}{version} ({licence}), in "
                           + ", ".join(windows(h) for h in holders) + f": {windows(text)}")
    return out


def main():
    if os.path.exists(licenses):
        shutil.rmtree(licenses)
    components = gather()
    shipped = {name for name, _ in package["files"]}
    covered = set()
    for c in components:
        covered |= set(c["files"])
    if shipped - covered:
        fail(f"no notice for {', '.join(sorted(shipped - covered))}")
    sources_archive = package["sources_archive"]
    qt_source = next(c["source"] for c in components if c.get("qt"))
    qt_source = f"{qt_source['source']} {qt_source['source_version']}"
    head = [
        f"{package['product']} {package['version']} per Windows",
        "",
        "Il programma è distribuito con componenti di terzi, ciascuno con la propria",
        "licenza. Per ogni componente: i file che lo contengono, la versione, la",
        "licenza, i testi (nella cartella licenses) e il pacchetto sorgente di Debian",
        f"da cui viene. Il sorgente di Qt ({qt_source}) è anche nell'archivio",
        f"{sources_archive}, distribuito accanto all'installazione.",
    ]
    english = [
        "", "", "English",
        "=======",
        "The program comes with third-party components, each under its own licence.",
        "For each: the files that hold it, its version, its licence, the texts (in",
        "the folder licenses) and the Debian source package it comes from. Qt's",
        f"source ({qt_source}) is also in the archive {sources_archive},",
        "distributed beside the installer.",
    ]
    text = head + render(components, True) + english + render(components, False)
    with open(os.path.join(stage, "licenses.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(text) + "\n")
    print(f"notices.py: {len(shipped)} files, notices of {len(components)} components "
          f"and {sum(len(c.get('third_party', [])) for c in components)} third-party records of Qt")


main()
