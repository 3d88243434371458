#!/usr/bin/env bash
# Cross-builds the Qt the Windows program needs from Debian's own sources of the installed Qt
# version, for x86_64-w64-mingw32, into a cache folder outside the checkout. A finished build is
# reused: the cache key holds the Qt version, the compiler and MinGW-w64 runtime versions, the
# toolchain file and every configure option.
# Prints the Qt prefix (the folder to hand to CMAKE_PREFIX_PATH) on its last line.
set -euo pipefail
cd "$(dirname "$0")/.."

cache_root=${QUANTIX_WINDOWS_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quantix/windows-qt}
jobs=${JOBS:-$(nproc)}

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
cxx=x86_64-w64-mingw32-g++-posix
cc=x86_64-w64-mingw32-gcc-posix
compiler_version=$("$cxx" -dumpfullversion)
# The MinGW-w64 headers and runtime libraries Qt is compiled and linked against.
runtime_version=$(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev)

# As small as serves: Core, Gui, Widgets, PrintSupport, Network, Test, the windows and offscreen
# platform plugins. Debian's repacked tarball lacks the tablet library; with Direct2D off,
# this Qt fails to link the windows platform plugin.
options=(
    -DBUILD_SHARED_LIBS=ON
    -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DINPUT_opengl=no -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_icu=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_opengl_dynamic=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=ON -DFEATURE_direct2d1_1=OFF
    -DFEATURE_schannel=ON -DFEATURE_openssl=OFF
    -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF -DFEATURE_fontconfig=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
    -DFEATURE_sql=OFF -DFEATURE_testlib=ON -DFEATURE_printsupport=ON -DFEATURE_network=ON
)
toolchain="set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $cc)
set(CMAKE_CXX_COMPILER $cxx)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)"
host=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++)
# Everything the build's result depends on, so a changed compiler, runtime or option builds anew.
key=$(printf '%s\n' "$qt_version" "$compiler_version" "$runtime_version" "$toolchain" \
    "${host[@]}" "${options[@]}" | sha256sum | cut -c1-16)
prefix="$cache_root/$key/qt"
# Qt's own texts (buttons of standard dialogs) in the program's languages: Debian's files of the
# same version serve every platform. Copied, not built, so they are no part of the key.
add_translations() {
    mkdir -p "$prefix/translations"
    for ts in translations/quantix_*.ts; do
        language=${ts#translations/quantix_}
        language=${language%.ts}
        qm=/usr/share/qt6/translations/qtbase_$language.qm
        [ -f "$qm" ] && cp -u "$qm" "$prefix/translations/"
    done
    return 0
}
finish_from_cache() {
    if [ -f "$prefix/.complete" ]; then
        add_translations
        echo "$prefix"
        exit 0
    fi
}
finish_from_cache
# Two checks started at once (test.sh in two worktrees) must not build into the same folder:
# the second waits for the first and then takes its result.
mkdir -p "$cache_root/$key"
exec 9>"$cache_root/$key/.lock"
if ! flock -n 9; then
    echo "Waiting for another build of the Qt for Windows in $cache_root/$key" >&2
    flock 9
fi
finish_from_cache

work="$cache_root/$key/work"
rm -rf "$prefix" "$work/build"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts" "$work/src"

# A private apt set-up from the machine's own Debian entries in their source form; /etc/apt
# stays untouched.
for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$f" >"$work/apt/parts/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -s "$f" ] || continue
    sed -n 's/^deb /deb-src /p' "$f" >"$work/apt/parts/$(basename "$f")"
done
apt_opts=(
    -o Dir::Etc::SourceList=/dev/null
    -o "Dir::Etc::SourceParts=$work/apt/parts"
    -o "Dir::State::Lists=$work/apt/lists"
    -o "Dir::Cache=$work/apt/cache"
    -o APT::Sandbox::User=root
)
if [ ! -d "$work/qtbase" ]; then
    # apt-get update reports an unreachable mirror only as warnings, and apt-get source then
    # asks for deb-src entries in /etc/apt, which is not the remedy: say what went wrong.
    if ! {
        apt-get "${apt_opts[@]}" -q update &&
            (cd "$work/src" && apt-get "${apt_opts[@]}" -q source --download-only "qt6-base=$qt_version")
    } >"$work/fetch.log" 2>&1; then
        grep -E '^(W|E): ' "$work/fetch.log" | grep -v "deb-src' URIs" >&2 || tail -n 20 "$work/fetch.log" >&2
        echo "windows-qt.sh: could not download Debian's source package qt6-base $qt_version" \
            "through the machine's apt entries (taken in their deb-src form; /etc/apt is left as" \
            "it is). Is the network up and the mirror reachable, and does it still offer this" \
            "version? apt's whole output: $work/fetch.log" >&2
        exit 1
    fi
    rm -rf "$work/qtbase.partial" # left by an unpack that was stopped
    if ! dpkg-source --no-check -x "$work/src"/qt6-base_*.dsc "$work/qtbase.partial" >"$work/extract.log" 2>&1; then
        tail -n 20 "$work/extract.log" >&2
        echo "windows-qt.sh: could not unpack the source package (dpkg-source, from dpkg-dev)" >&2
        exit 1
    fi
    mv "$work/qtbase.partial" "$work/qtbase"
fi

printf '%s\n' "$toolchain" >"$work/toolchain.cmake"

start=$(date +%s)
cmake -S "$work/qtbase" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
    "${host[@]}" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${options[@]}" >"$work/configure.log" 2>&1 || {
    tail -n 40 "$work/configure.log" >&2
    echo "windows-qt.sh: configuring Qt failed; the whole log: $work/configure.log" >&2
    exit 1
}
# Callers keep only the last line of standard output: what went wrong goes to standard error.
cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 || {
    grep -m5 -B2 -A10 'error' "$work/build.log" | tail -n 60 >&2
    echo "windows-qt.sh: building Qt failed; the whole log: $work/build.log" >&2
    exit 1
}
cmake --install "$work/build" >"$work/install.log" 2>&1 || {
    tail -n 20 "$work/install.log" >&2
    echo "windows-qt.sh: installing Qt into $prefix failed" >&2
    exit 1
}
echo "Qt for Windows built in $(( $(date +%s) - start )) s" >&2
add_translations
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
