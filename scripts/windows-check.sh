#!/usr/bin/env bash
# Builds Quantix for 64-bit Windows with MinGW-w64 and runs its suites under Wine, each build in
# a Wine prefix of its own inside its build folder: first the core (preset windows-core, every
# core suite), then the whole program against the Qt for Windows of scripts/windows-qt.sh,
# built or taken from its cache (preset windows, the GUI suites). Prints one closing line per
# part: "windows-core: N passed, 0 failed, S skipped (test cases under Wine)", then the same
# for "windows-gui".
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc)}
export WINEDEBUG=-all
# No Mono or Gecko installer: the programs need neither, and a fresh prefix would ask.
export WINEDLLOVERRIDES="mscoree=;mshtml="
prefixes=()
# The prefixes' servers are ours; stop them on the way out so nothing outlives the check.
stop_servers() {
    for prefix in "${prefixes[@]}"; do
        WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    done
}
trap stop_servers EXIT

# run_suites PRESET NAME: builds the preset, runs its test preset and prints the closing line.
run_suites() {
    local preset=$1 name=$2
    local build=build/$preset
    export WINEPREFIX="$PWD/$build/wine"
    prefixes+=("$WINEPREFIX")

    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"

    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Creating the Wine prefix $WINEPREFIX"
        if ! wineboot --init >"$build/wineboot.log" 2>&1; then
            cat "$build/wineboot.log" >&2
            echo "windows-check: Wine could not make its prefix $WINEPREFIX" >&2
            exit 1
        fi
    fi

    local log="$build/windows-check.log"
    local status=0
    ctest --preset "$preset" -V >"$log" 2>&1 || status=$?
    grep -E '^ *[0-9]+/[0-9]+ Test +#|tests passed|tests failed' "$log" || true
    if [ "$status" -ne 0 ]; then
        cat "$log"
        exit "$status"
    fi

    # ctest counts programs; count the GoogleTest cases they ran, plus the tests that are no
    # GoogleTest program.
    count() { sed -n "s/.*\\[  $1 *\\] \\([0-9]*\\) tests\\{0,1\\}[.,].*/\\1/p" "$log" | awk '{ n += $1 } END { print n + 0 }'; }
    local entries programs passed
    entries=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log" | tail -n 1)
    programs=$(grep -c '\[==========\] [0-9]* tests\{0,1\} from .* ran\.' "$log" || true)
    passed=$(($(count PASSED) + ${entries:-0} - programs))
    echo "$name: $passed passed, 0 failed, $(count SKIPPED) skipped (test cases under Wine)"
}

start=$SECONDS
run_suites windows-core windows-core
echo "Windows core: $((SECONDS - start)) s"

start=$SECONDS
QUANTIX_WINDOWS_QT=$(JOBS=$jobs bash scripts/windows-qt.sh | tail -n 1)
export QUANTIX_WINDOWS_QT
echo "Qt for Windows ready: $((SECONDS - start)) s"
run_suites windows windows-gui
echo "Windows program: $((SECONDS - start)) s"
