# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the Windows scripts; source it after lib.sh, do not run it.
#
# Fetches Debian source packages through an apt setup of its own, kept in the
# cache (its sources list, lists and downloads), so the machine's apt
# configuration is only read, never written. The suite is the one this
# machine runs, from /etc/os-release. VELMORA_DEBIAN_SOURCES, when set, holds
# the sources list's lines instead, as a test gives a repository of its own.

debian_source_cache="${XDG_CACHE_HOME:-$HOME/.cache}/velmora"
debian_source_downloads="$debian_source_cache/downloads"

debian_source_apt() {
    local apt_dir="$debian_source_cache/apt"
    apt-get -q -o Dir::Etc::SourceList="$apt_dir/sources.list" \
        -o Dir::Etc::SourceParts=/dev/null -o Dir::State::Lists="$apt_dir/lists" \
        -o Dir::Cache="$apt_dir" -o Dir::Cache::Archives="$apt_dir/archives" \
        -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)" "$@"
}

# The lines of the private sources list.
debian_source_list() {
    if [ -n "${VELMORA_DEBIAN_SOURCES:-}" ]; then
        echo "$VELMORA_DEBIAN_SOURCES"
        return
    fi
    local suite
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    printf 'deb-src http://deb.debian.org/debian %s main\n' "$suite" "$suite-updates"
    printf 'deb-src http://deb.debian.org/debian-security %s-security main\n' "$suite"
}

debian_source_update() {
    local apt_dir="$debian_source_cache/apt"
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial"
    debian_source_list >"$apt_dir/sources.list"
    debian_source_apt update >&2
}

# The .dsc of the source package $1 at version $2 (epoch included or not),
# with the files it names, in the downloads folder; fetched once, and with
# fresh lists only when the kept ones do not have it or were kept for other
# sources. Prints the .dsc's path; fails, naming the package and each file,
# unless every file the .dsc names is there with the SHA-256 it gives: a
# download kept from before is checked again, as it may be a link into a
# mirror (apt links what a file: source holds) or have changed since.
debian_source() {
    local package=$1 version=$2 faults
    local dsc="$debian_source_downloads/${package}_${version#*:}.dsc"
    local list="$debian_source_cache/apt/sources.list"
    faults=$(debian_source_faults "$dsc")
    if [ -n "$faults" ]; then
        if grep -qv ' is missing$' <<<"$faults"; then
            echo "debian_source: fetching $package $version again, as what was kept is not whole:" \
                "$(paste -s -d ';' <<<"$faults" | sed 's/;/; /g')" >&2
        fi
        mkdir -p "$debian_source_downloads"
        local fetch=(debian_source_apt source --download-only "$package=$version")
        if ! { cmp -s "$list" <(debian_source_list) \
            && (cd "$debian_source_downloads" && "${fetch[@]}") >&2; }; then
            debian_source_update
            (cd "$debian_source_downloads" && "${fetch[@]}") >&2 || true
        fi
        faults=$(debian_source_faults "$dsc")
        if [ -n "$faults" ]; then
            echo "debian_source: Debian's source package $package $version could not be fetched whole:" \
                "$(paste -s -d ';' <<<"$faults" | sed 's/;/; /g')" >&2
            return 1
        fi
    fi
    echo "$dsc"
}

# What is wrong with the .dsc $1 and the files it names, one fault a line:
# each file that is not there, or not what the .dsc's SHA-256 says; nothing
# when all are whole.
debian_source_faults() {
    local dsc=$1 folder sum name
    [ -e "$dsc" ] || { echo "$(basename "$dsc") is missing"; return; }
    folder=$(dirname "$dsc")
    [ -n "$(debian_source_checksums "$dsc")" ] || echo "$(basename "$dsc") gives no SHA-256"
    while read -r sum name; do
        if [ ! -e "$folder/$name" ]; then
            echo "$name is missing"
        elif [ "$(sha256sum <"$folder/$name" | cut -d ' ' -f 1)" != "$sum" ]; then
            echo "$name does not have the SHA-256 its .dsc gives"
        fi
    done < <(debian_source_checksums "$dsc")
}

# The SHA-256 and name of each file the .dsc $1 names, a line each.
debian_source_checksums() {
    sed -n '/^Checksums-Sha256:/,/^[^ ]/s/^ \([0-9a-f]\{64\}\) [0-9]\+ /\1 /p' "$1"
}

# The files a .dsc names, itself included, one path a line.
debian_source_files() {
    local dsc=$1
    echo "$dsc"
    debian_source_checksums "$dsc" | cut -d ' ' -f 2- | sed "s|^|$(dirname "$dsc")/|"
}

# The files of Debian's source package $1 at version $2 that are not in the
# downloads folder and that Debian's mirror, reached, says it does not have
# (HTTP 404), one a line; fails unless every missing file is such: a source
# this machine cannot be given, as against a fault of the fetch.
debian_source_not_served() {
    local package=$1 version=$2 uris
    uris=$(debian_source_apt source --print-uris "$package=$version" 2>/dev/null |
        sed -n "s/^'\([^']*\)' \([^ ]*\) .*/\1 \2/p")
    [ -n "$uris" ] || return 1
    URIS=$uris python3 - "$debian_source_downloads" <<'PYTHON'
import os, sys, urllib.error, urllib.request

folder = sys.argv[1]
not_served = []
for line in os.environ["URIS"].splitlines():
    uri, name = line.split(" ", 1)
    if os.path.exists(os.path.join(folder, name)):
        continue
    try:
        urllib.request.urlopen(urllib.request.Request(uri, method="HEAD"), timeout=60)
    except urllib.error.HTTPError as error:
        if error.code == 404:
            not_served.append(name)
            continue
    except OSError:
        pass
    sys.exit(1)
print("\n".join(not_served))
sys.exit(0 if not_served else 1)
PYTHON
}
