#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for the given number of seconds.
# Usage: scripts/fuzz.sh [seconds] [ctest regex]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
filter=${2:-}

cmake --preset fuzz -DQUANTIX_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
if [ -n "$filter" ]; then
    ctest --preset fuzz -R "$filter"
else
    ctest --preset fuzz
fi
