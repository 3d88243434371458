#!/usr/bin/env bash
# Instructions of one TPackageLibrary::Startup (bench_startup under callgrind, counting inside
# Startup only) on a folder of 100 packages beside a folder of one, its floor: both load the
# same active package, so the difference is what the other 99 files cost.
# usage: bench/startup-instructions.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build/default}
bench=$build/bench/bench_startup

instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null \
        --toggle-collect='quantix::TPackageLibrary::Startup()' \
        "$bench" --benchmark_filter="^BM_Startup/$1\$" --benchmark_min_time=0 2>&1 >/dev/null |
        sed -n 's/.*Collected : //p'
}

one=$(instructions 1)
hundred=$(instructions 100)
awk -v one="$one" -v hundred="$hundred" 'BEGIN {
    printf "start-up instructions: 100 packages %d, 1 package %d (floor), ratio %.3f, %d per further file\n",
        hundred, one, hundred / one, (hundred - one) / 99 }'
