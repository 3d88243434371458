#!/usr/bin/env bash
# Builds the core for 64-bit Windows with MinGW-w64 (preset windows-core) and runs every core
# suite under Wine, in a Wine prefix of its own inside the build folder. Prints one closing
# line: "windows-core: N passed, 0 failed, S skipped (test cases under Wine)".
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/windows-core
export WINEPREFIX="$PWD/$build/wine"
export WINEDEBUG=-all
# No Mono or Gecko installer: console programs need neither, and a fresh prefix would ask.
export WINEDLLOVERRIDES="mscoree=;mshtml="

cmake --preset windows-core >/dev/null
cmake --build --preset windows-core -j "${JOBS:-$(nproc)}"

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix $WINEPREFIX"
    wineboot --init >/dev/null 2>&1
fi
# The prefix's server is ours; stop it on the way out so nothing outlives the check.
trap 'wineserver -k 2>/dev/null || true' EXIT

log="$build/windows-check.log"
status=0
ctest --preset windows-core -V >"$log" 2>&1 || status=$?
grep -E '^ *[0-9]+/[0-9]+ Test +#|tests passed|tests failed' "$log" || true
if [ "$status" -ne 0 ]; then
    cat "$log"
    exit "$status"
fi

# ctest counts programs; count the GoogleTest cases they ran, plus the tests that are no
# GoogleTest program.
count() { sed -n "s/.*\\[  $1 *\\] \\([0-9]*\\) tests\\{0,1\\}[.,].*/\\1/p" "$log" | awk '{ n += $1 } END { print n + 0 }'; }
entries=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log" | tail -n 1)
programs=$(grep -c '\[==========\] [0-9]* tests\{0,1\} from .* ran\.' "$log" || true)
passed=$(($(count PASSED) + ${entries:-0} - programs))
echo "windows-core: $passed passed, 0 failed, $(count SKIPPED) skipped (test cases under Wine)"
