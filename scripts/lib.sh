# Shared by the scripts of this folder; source it, do not run it.

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# What building and running the program needs on Debian 12; qt6-wayland lets
# it run as a native client of a Wayland session.
build_packages=(cmake make g++ qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
                fonts-liberation qt6-wayland)

# What the tests need beyond that: the validators of the desktop entry and
# the AppStream metainfo, what builds and checks the Debian package, and the
# compositor the Wayland test runs the window on, with qt6-wayland.
test_packages=(desktop-file-utils appstream dpkg-dev file lintian weston qt6-wayland)

# What cross-building for Windows needs: MinGW-w64 with posix threads and its
# resource compiler, the host's Qt tools, Debian's Qt source and what builds
# Qt from it.
windows_build_packages=(cmake ninja-build g++-mingw-w64-x86-64-posix mingw-w64-tools
                        binutils-mingw-w64-x86-64 qt6-base-dev qt6-base-dev-tools
                        qt6-translations-l10n fonts-liberation xz-utils dpkg-dev)

# What packages and checks the Windows program: the installer maker, Wine and
# a private X server with its tools, xclip to read what the program copies,
# ImageMagick to compare screenshots.
windows_test_packages=(nsis zip wine wine64 xvfb xdotool x11-utils xclip imagemagick)

# Installs those of the given Debian packages that are missing; as root, or
# through sudo. Lists are refreshed only when an install fails without them.
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q "${missing[@]}" \
        || { "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q && "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q "${missing[@]}"; }
}

# Configures and builds the named CMake preset (CMakePresets.json) in its own
# folder, build/<preset>; every preset sets all of its options, so whatever
# configured that folder before, the build is the one asked for.
build_preset() {
    cmake --preset "$1"
    cmake --build --preset "$1" --parallel "$(nproc)"
}

# Where a preset's build puts a target; e.g. built_in release window/velmora.
built_in() {
    echo "$repo_root/build/$1/$2"
}

# Starts a private X server (Xvfb) of the given screen size, WxHxDepth, on the
# given display, or on a free one when that is empty; its log goes to the
# folder $1. Exports DISPLAY once the server answers, and sets xvfb_pid for the
# caller to stop it. Needs xvfb and xdotool.
start_xvfb() {
    local work=$1 size=$2 display=${3:-}
    local screen=(-screen 0 "$size" -nolisten tcp)
    if [ -n "$display" ]; then
        Xvfb "$display" "${screen[@]}" 2>"$work/xvfb.log" &
        xvfb_pid=$!
    else
        Xvfb -displayfd 3 "${screen[@]}" 3>"$work/display" 2>"$work/xvfb.log" &
        xvfb_pid=$!
        for _ in $(seq 50); do
            [ -s "$work/display" ] && break
            sleep 0.1
        done
        display=":$(cat "$work/display")"
    fi
    export DISPLAY=$display
    for _ in $(seq 50); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "start_xvfb: no X server answers on $DISPLAY" >&2
    return 1
}
