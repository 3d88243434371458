#!/usr/bin/env bash
# Installs the Debian packages the build, tests, benchmarks and fuzzers need.
# Does nothing when everything is present already.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev libgl-dev libqt6svg6
    qt6-l10n-tools qt6-translations-l10n
    appstream desktop-file-utils
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xauth x11-apps imagemagick xdotool
    libxcb1-dev libxcb-damage0-dev
    fonts-dejavu-core
    locales
    units valgrind
    librsvg2-bin
    g++-mingw-w64-x86-64-posix wine wine64 googletest
    zip unzip fonts-wine
    dpkg-dev lintian
    dbus-daemon at-spi2-core
)
# units: GNU units, only for the benchmarks (bench/cli-vs-units.sh, bench/units-compare.sh).
# valgrind: callgrind counts start-up's instructions (bench/startup-instructions.sh).
# librsvg2-bin: rsvg-convert renders the SVG icons; imagemagick: convert turns the renderings
# into the plain pixel files the program loads and puts the Windows icon file together (and
# takes the screenshots). xdotool: rests the mouse on a category name for the picture of its
# tool tip (scripts/screenshot.sh hover).
# g++-mingw-w64-x86-64-posix, wine, wine64, googletest (sources): the Windows core check
# (scripts/windows-check.sh), which cross-builds the core and runs its suites under Wine.
# lintian: checks the Debian package (scripts/check-deb.sh); dpkg-dev also brings dpkg-shlibdeps,
# which computes its Depends.
# dpkg-dev: dpkg-source unpacks Debian's Qt source for the Qt for Windows (scripts/windows-qt.sh;
# it brings the patch, xz and perl that the unpacking and Qt's configure use).
# zip: the portable Windows folder's archive (scripts/windows-package.sh), unzip: unpacked again
# for the picture under Wine (scripts/screenshot.sh windows); fonts-wine: Wine's
# own Tahoma and MS Sans Serif, which the program is shown with under Wine, and which the
# Windows GUI suites measure their texts with (cmake/WinePrefixFonts.cmake).
# qt6-l10n-tools: lrelease and lupdate; qt6-translations-l10n: Qt's own German and French texts.
# appstream, desktop-file-utils: the tests validate the metainfo and the desktop entry.
# locales: the sources for the decimal-comma locale the command-line tests use.
# libxcb1-dev, libxcb-damage0-dev: only for the start-up benchmark (bench/startup.py), whose
# outside observer bench_watch_window is an X client on libxcb and its DAMAGE extension (its
# --callgrind counts with the valgrind above).
# dbus-daemon, at-spi2-core: the private session bus and AT-SPI bus the accessibility-event
# suite runs on (tests/support/run-with-atspi.sh); Qt sends those events only while a bus is
# there.

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A locale with a decimal comma. Without it the comma test of quantix-cli is skipped, so a
# failure here is only reported.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    echo "Generating the locale de_DE.UTF-8"
    "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 ||
        echo "Could not generate de_DE.UTF-8; the decimal-comma test will be skipped" >&2
fi
