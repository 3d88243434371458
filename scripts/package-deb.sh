#!/usr/bin/env bash
# Builds the Debian package quantix_<version>_amd64.deb with CPack's DEB generator: both
# programs stripped, installed into /usr with their man pages, desktop entry, metainfo, icons,
# shell completions, copyright and changelog; Depends computed by dpkg-shlibdeps. Prints the
# .deb's path on its last line.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${QUANTIX_DEB_BUILD:-build/deb}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DQUANTIX_DEBIAN_LAYOUT=ON -DQUANTIX_BUILD_TESTS=OFF -DQUANTIX_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" >/dev/null
rm -rf "$build/packages"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$PWD/$build"/packages/quantix_*_*.deb)
echo "$deb"
