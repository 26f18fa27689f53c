# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# The fonts the start-up probes see; source it, do not run it.
#
#   desktop  the machine's fonts and Debian's Noto set, which GNOME's and KDE's
#            desktops bring (some 2,400 font files). Where the machine lacks
#            them, they are unpacked from Debian's packages into a cache folder
#            and shown to the probes alone, so the machine stays as it is.
#   bare     only the fonts the program and Qt need: Liberation and DejaVu.
#
# use_font_set NAME WORK writes a fontconfig file for NAME into the folder WORK,
# fills its cache, and sets font_config to its path and font_count to the
# number of fonts the probes will find.

desktop_font_packages=(fonts-noto-core fonts-noto-ui-core fonts-noto-extra fonts-noto-ui-extra
                       fonts-noto-mono fonts-noto-color-emoji)

# Unpacks those of the Noto packages the machine has not installed into the
# cache, once; prints the folder that holds their fonts.
unpacked_desktop_fonts() {
    local cache="${XDG_CACHE_HOME:-$HOME/.cache}/velmora/desktop-fonts"
    local package missing=()
    for package in "${desktop_font_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    mkdir -p "$cache"
    for package in "${missing[@]}"; do
        [ -e "$cache/$package.unpacked" ] && continue
        (cd "$cache" && apt-get download -q "$package" >/dev/null 2>&1) \
            || { apt-get update -q >/dev/null && (cd "$cache" && apt-get download -q "$package" >/dev/null); }
        dpkg-deb -x "$cache/$package"_*.deb "$cache/root"
        rm -f "$cache/$package"_*.deb
        touch "$cache/$package.unpacked"
    done
    mkdir -p "$cache/root/usr/share/fonts"
    echo "$cache/root/usr/share/fonts"
}

use_font_set() {
    local name=$1 work=$2 dirs=()
    case $name in
    desktop) dirs=(/usr/share/fonts /usr/local/share/fonts "$(unpacked_desktop_fonts)") ;;
    bare) dirs=(/usr/share/fonts/truetype/liberation /usr/share/fonts/truetype/dejavu) ;;
    *) echo "use_font_set: no font set named $name (desktop or bare)" >&2; return 1 ;;
    esac
    font_config="$work/fonts-$name.conf"
    {
        echo '<?xml version="1.0"?>'
        echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
        echo '<fontconfig>'
        printf '  <dir>%s</dir>\n' "${dirs[@]}"
        echo '  <include ignore_missing="yes">/etc/fonts/conf.d</include>'
        echo "  <cachedir>$work/fontconfig-cache</cachedir>"
        echo '</fontconfig>'
    } >"$font_config"
    # Filled now, as a desktop's cache is, so no probe pays for it.
    FONTCONFIG_FILE="$font_config" fc-cache "${dirs[@]}"
    font_count=$(FONTCONFIG_FILE="$font_config" fc-list | wc -l)
}
