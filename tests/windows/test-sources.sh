#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# The sources archive made and checked end to end, with no network: a small
# repository of Debian source packages made here (dpkg-source, indexed by
# dpkg-scansources), given to the private apt setup of
# scripts/windows/lib-debian-source.sh as a file: source, and the notices of
# a package that names them (written by packaging/windows/notices.py).
# scripts/windows/package-sources.sh packs the archive from two copies of the
# tree, at two paths, at two times, under two umasks, time zones and
# locales, once with SOURCE_DATE_EPOCH and once with the commit's time: the
# same bytes, which tests/windows/check-sources.sh holds. Then the refusals:
# the check's, of archives made wrong (a file lacking, changed, held twice,
# a link, or one no notice names); the packing's, of a file the repository
# lacks and of one that is not what its .dsc says; and, with the repository
# served over HTTP, a mirror's 404: no failure, but NOT A RELEASE.
set -euo pipefail
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

for tool in git tar gzip python3 unzip dpkg-source dpkg-scansources apt-get; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 0; }
done
if ! said=$(git -C "$repo_root" ls-files 2>&1 >/dev/null) || [ -n "$said" ]; then
    echo "SKIPPED: git gives no list of the tree's files: $(tr -s "\n\t" "  " <<<"$said")"
    exit 0
fi

work=$(mktemp -d)
server=
finish() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT
# What the packing records belongs to this test, not to the run around it.
unset VELMORA_SUMMARY VELMORA_DEBIAN_SOURCES SOURCE_DATE_EPOCH
epoch=1767225600
name=velmora-0.0-win64
archive=$name-sources.tar
repository=$work/repository
export VELMORA_DEBIAN_SOURCES="deb-src [trusted=yes] file:$repository ./"

# make_source <name> <version> <native|quilt>: a tiny source package in the
# repository, a .dsc and its files.
make_source() {
    local upstream=${2#*:}
    [ "$3" = native ] || upstream=${upstream%-*}
    local tree="$repository/$1-$upstream"
    mkdir -p "$tree/debian/source"
    echo "$1 $2, made by the test of the sources archive" >"$tree/README"
    [ "$3" = native ] || tar -C "$repository" -czf "$repository/${1}_$upstream.orig.tar.gz" "$1-$upstream"
    echo "3.0 ($3)" >"$tree/debian/source/format"
    printf 'Source: %s\nMaintainer: Squadra Velmora <velmora@example.org>\nStandards-Version: 4.6.2\n\n' \
        "$1" >"$tree/debian/control"
    printf 'Package: %s\nArchitecture: all\nDescription: fixture\n fixture\n' "$1" >>"$tree/debian/control"
    printf '%s (%s) unstable; urgency=medium\n\n  * Fixture.\n\n -- %s  %s\n' "$1" "$2" \
        "Squadra Velmora <velmora@example.org>" "Thu, 01 Jan 2026 00:00:00 +0000" >"$tree/debian/changelog"
    (cd "$repository" && dpkg-source -Zgzip -b "$1-$upstream") >"$work/dpkg-source.log" 2>&1 ||
        { cat "$work/dpkg-source.log"; exit 1; }
    rm -rf "$tree"
}
mkdir "$repository"
make_source fixture-font 20260101 native
make_source fixture-runtime 2:1.2-3 quilt
make_source fixture-compiler 4.5-1 quilt
(cd "$repository" && dpkg-scansources . 2>"$work/dpkg-scansources.log" | gzip -9n >Sources.gz) ||
    { cat "$work/dpkg-scansources.log"; exit 1; }

# copy_tree <folder> [tar options]: the files git tracks, in a git tree of
# their own committed at the fixed time, whose scripts are the ones tried.
copy_tree() {
    mkdir -p "$1"
    (cd "$repo_root" && git ls-files -z) | tar -C "$repo_root" --null -T - -cf - |
        tar -C "$1" -xf - --no-same-owner --no-same-permissions "${@:2}"
    (cd "$1" && export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1 \
        GIT_AUTHOR_DATE=@$epoch GIT_COMMITTER_DATE=@$epoch &&
        git init -q && git add -A &&
        git -c user.name=test -c user.email=test@example.org commit -q -m fixture)
}

# make_build <folder>: the build folder's facts and the zip's notices, for a
# package of the program and the three source packages (one built with another).
make_build() {
    python3 - "$repo_root/packaging/windows" "$1" "$name" "$archive" <<'PYTHON'
import json, os, sys, zipfile
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
import notices  # noqa: E402

build, name, archive = sys.argv[2:]
facts = {"product": "Il tuo velmora", "version": "0.0", "package": name,
         "sources_archive": archive, "own_source": "velmora-0.0"}


def debian(source, version, using=()):
    return {"title": source, "files": [f"{source}.dll"], "packages": [(source, version)],
            "licence_it": "GPL-2.0-only", "licence_en": "GPL-2.0-only",
            "texts": [f"licenses/{source}/copyright"],
            "source": {"source": source, "source_version": version, "built_using": list(using)}}


components = [{"title": facts["product"], "files": ["velmora.exe"], "own_source": facts["own_source"],
               "licence_it": "GPL-3.0-or-later", "licence_en": "GPL-3.0-or-later",
               "texts": ["licenses/velmora/copyright", "licenses/GPL-3.0-or-later.txt"]},
              debian("fixture-font", "20260101"),
              debian("fixture-runtime", "2:1.2-3", [("fixture-compiler", "4.5-1")])]
package = notices.Package({**facts, "qt": build, "build": build, "source": build}, build)
italian, english = notices.heading(package, components)
text = italian + notices.render(package, components, True) + english + notices.render(package, components, False)
os.makedirs(f"{build}/packaging/windows")
os.makedirs(f"{build}/packing")
with open(f"{build}/packaging/windows/package.json", "w") as f:
    json.dump(facts, f)
with open(f"{build}/packing/source-packages", "w") as f:
    f.writelines(f"{source} {version}\n" for source, version in notices.source_packages(components))
with zipfile.ZipFile(f"{build}/{name}.zip", "w") as z:
    z.writestr(f"{name}/licenses.txt", "\n".join(text) + "\n")
PYTHON
}

# Each failure, a line; subshells add to it too.
failures=$work/failures
: >"$failures"
failed() { echo "FAIL: $*"; echo "$*" >>"$failures"; }
# passes <what> <command...>: what the command said, only if it failed.
passes() {
    if "${@:2}" >"$work/log" 2>&1; then
        echo "PASS: $1"
    else
        failed "$1:"
        sed 's/^/    /' "$work/log"
    fi
}
# refuses <what> <what the refusal must say> <command...>: what the scripts
# said of it, or all the command said.
refuses() {
    if "${@:3}" >"$work/log" 2>&1; then
        failed "$1: not refused:"
    elif ! grep -E '^(debian_source|package-sources|windows-check-sources): ' "$work/log" >"$work/said"; then
        failed "$1: refused without a word of the scripts':"
    elif ! grep -qF -- "$2" "$work/said"; then
        failed "$1: refused without saying $2:"
    else
        echo "PASS: $1:"
        sed 's/^/    /' "$work/said"
        return
    fi
    sed 's/^/    /' "$work/log"
}

# pack <tree> <build> <output> <cache>: the tree's package-sources.sh, its
# downloads kept in the given cache.
pack() {
    XDG_CACHE_HOME=$4 "$1/scripts/windows/package-sources.sh" "$2" "$3"
}
# check <tree> <build> <archive>: the tree's check-sources.sh.
check() {
    "$1/tests/windows/check-sources.sh" "$3" "$2/$name.zip"
}
# made_as_released <tree> <archive>: every entry a plain file of owner 0,
# at the commit's time, 755 if git has it executable and else 644.
made_as_released() {
    git -C "$1" ls-files -s >"$work/modes"
    python3 - "$2" "$epoch" "$work/modes" <<'PYTHON'
import sys, tarfile

with open(sys.argv[3]) as modes:
    executable = {line.split("\t", 1)[1].rstrip("\n") for line in modes if line.startswith("100755 ")}
wrong = []
for entry in tarfile.open(sys.argv[1]):
    own = entry.name.split("/", 2)[2] if entry.name.count("/") > 1 else None
    mode = 0o755 if own in executable else 0o644
    if not (entry.isfile() and entry.uid == entry.gid == 0 and entry.uname == entry.gname == ""
            and entry.mtime == int(sys.argv[2]) and entry.mode == mode):
        wrong.append(f"{entry.name}: {entry.uname or entry.uid}/{entry.gname or entry.gid},"
                     f" time {entry.mtime}, mode {entry.mode:o} (wanted {mode:o})")
print(f"{len(wrong)} entries not as released" + "".join(f"\n{w}" for w in wrong[:5]))
sys.exit(1 if wrong else 0)
PYTHON
}

first=$work/first second=$work/elsewhere/at/another/depth
(umask 022 && copy_tree "$first/tree")
(umask 077 && copy_tree "$second/tree" --touch)
make_build "$first/build"
make_build "$second/build"

(umask 022 && export TZ=UTC LC_ALL=C.UTF-8 &&
    passes "packed with the commit's time" pack "$first/tree" "$first/build" "$first/out" "$first/cache")
passes "the check holds it" check "$first/tree" "$first/build" "$first/out/$archive"
passes "plain files of owner 0, at the commit's time, modes 644 and 755" \
    made_as_released "$first/tree" "$first/out/$archive"
# The repository's files at another time: the links apt makes to them show it.
touch -d '2001-02-03 04:05:06' "$repository"/*
(umask 077 && export TZ=Asia/Tokyo LC_ALL=POSIX SOURCE_DATE_EPOCH=$epoch &&
    passes "packed elsewhere, with SOURCE_DATE_EPOCH" \
        pack "$second/tree" "$second/build" "$second/out" "$second/cache")
passes "the same bytes both times" cmp "$first/out/$archive" "$second/out/$archive"
passes "there too, plain files of owner 0, at the commit's time, modes 644 and 755" \
    made_as_released "$second/tree" "$second/out/$archive"

# The check, of archives made wrong from the good one.
# altered <what> <edit...>: a copy of the archive, edited by the command given.
altered() {
    cp "$first/out/$archive" "$work/altered.tar"
    "$@"
    echo "$work/altered.tar"
}
drop() { tar --delete -f "$work/altered.tar" "$name-sources/$1"; }
add() { # <member> <its text>
    mkdir -p "$work/other/$(dirname "$1")"
    echo "$2" >"$work/other/$1"
    tar -rf "$work/altered.tar" -C "$work/other" --transform "s|^|$name-sources/|" "$1"
}
replace() { drop "$1" && add "$1" "$2"; }
link() { # <member>: a link to where the file lies, in its stead
    drop "$1"
    mkdir -p "$work/other"
    ln -s "$repository/$1" "$work/other/$1"
    tar -rf "$work/altered.tar" -C "$work/other" --transform "s|^|$name-sources/|S" "$1"
}
refuses "the check, of an archive without a file a .dsc lists" \
    "lists fixture-font_20260101.tar.gz, which is missing" \
    check "$first/tree" "$first/build" "$(altered drop fixture-font_20260101.tar.gz)"
refuses "the check, of a file whose SHA-256 is not its .dsc's" \
    "fixture-runtime_1.2.orig.tar.gz is not the file fixture-runtime_1.2-3.dsc names" \
    check "$first/tree" "$first/build" "$(altered replace fixture-runtime_1.2.orig.tar.gz other)"
refuses "the check, of the program's file not as the tree holds it" \
    "velmora-0.0/README.md is not the tree's README.md" \
    check "$first/tree" "$first/build" "$(altered replace velmora-0.0/README.md other)"
refuses "the check, of a file no notice names" "no notice names: stray.txt" \
    check "$first/tree" "$first/build" "$(altered add stray.txt other)"
refuses "the check, of a file held twice" "more than once velmora-0.0/README.md" \
    check "$first/tree" "$first/build" "$(altered add velmora-0.0/README.md other)"
refuses "the check, of a link in place of a file" "not a plain file" \
    check "$first/tree" "$first/build" "$(altered link fixture-font_20260101.dsc)"

# The packing, of what the repository serves wrong: no archive either time.
mkdir "$work/aside"
mv "$repository/fixture-font_20260101.tar.gz" "$work/aside/"
refuses "the packing, of a file the repository lacks" "fixture-font_20260101.tar.gz is missing" \
    pack "$first/tree" "$first/build" "$work/lacking" "$work/fresh-cache"
passes "no archive of it" test ! -e "$work/lacking/$archive"
mv "$work/aside/fixture-font_20260101.tar.gz" "$repository/"
# A file gone bad after it was fetched: in the repository and in the
# downloads kept, through apt's link or not.
cp "$repository/fixture-runtime_1.2.orig.tar.gz" "$work/aside/"
for copy in "$repository" "$first/cache/velmora/downloads"; do
    [ -L "$copy/fixture-runtime_1.2.orig.tar.gz" ] || echo other >>"$copy/fixture-runtime_1.2.orig.tar.gz"
done
refuses "the packing, of a file that is not what its .dsc says" \
    "fixture-runtime_1.2.orig.tar.gz does not have the SHA-256 its .dsc gives" \
    pack "$first/tree" "$first/build" "$work/bad" "$first/cache"
passes "no archive of it" test ! -e "$work/bad/$archive"
mv "$work/aside/fixture-runtime_1.2.orig.tar.gz" "$repository/"

# A mirror that says it does not have a file (HTTP 404): no release can be
# made here, which the run's summary says, and that is no fault. The
# repository is served on 127.0.0.1; without it, this alone cannot run.
mv "$repository/fixture-font_20260101.tar.gz" "$work/aside/"
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$repository" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 100); do
    port=$(sed -n 's/^Serving HTTP on .* port \([0-9]*\) .*/\1/p' "$work/server.log")
    [ -z "$port" ] && kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$port" ]; then
    said="the repository could not be served over HTTP: $(tail -n 1 "$work/server.log")"
    [ -s "$failures" ] || { echo "SKIPPED: the mirror's 404, as $said"; exit 0; }
    failed "$said"
else
    # Straight to it, whatever proxy the machine's apt or the environment
    # names: a host's own setting wins over the general one, whichever apt
    # reads last.
    printf 'Acquire::http::Proxy::127.0.0.1 "DIRECT";\n' >"$work/apt.conf"
    not_served() (
        unset http_proxy HTTP_PROXY
        export APT_CONFIG=$work/apt.conf VELMORA_SUMMARY=$work/summary
        export VELMORA_DEBIAN_SOURCES="deb-src [trusted=yes] http://127.0.0.1:$port/ ./"
        pack "$first/tree" "$first/build" "$work/not-served" "$work/http-cache"
    )
    passes "the packing, of a file the mirror does not have, is no failure" not_served
    passes "it says NOT A RELEASE in the summary, naming the file" \
        grep -E $'^windows: sources archive\tskipped\tNOT A RELEASE: .*fixture-font_20260101.tar.gz' "$work/summary"
    sed 's/^/    /' "$work/summary" 2>/dev/null || true
    passes "no archive of it" test ! -e "$work/not-served/$archive"
fi
echo "$(wc -l <"$failures") failed"
[ ! -s "$failures" ]
